#include "views/tab_focus_hold.hpp"

namespace tessar::app {

namespace {

ImVector<ImGuiInputEvent>& input_queue() { return ImGui::GetCurrentContext()->InputEventsQueue; }

// Moves the events of `queue` from `first` on to the end of `held`.
void take_from(ImVector<ImGuiInputEvent>& queue, int first, ImVector<ImGuiInputEvent>& held) {
    if (first >= queue.Size) return;
    held.reserve(held.Size + queue.Size - first);
    for (int n = first; n < queue.Size; ++n) held.push_back(queue[n]);
    queue.shrink(first);
}

void give_back(ImVector<ImGuiInputEvent>& held) {
    take_from(held, 0, input_queue());
}

}  // namespace

void TabFocusHold::before_new_frame() {
    ImVector<ImGuiInputEvent>& queue = input_queue();
    if (stage_ == Stage::FocusMoving) {
        // Whatever came since the Tab was taken waits for one more frame.
        take_from(queue, 0, held_);
        return;
    }
    for (int n = 0; n < queue.Size; ++n) {
        const ImGuiInputEvent& event = queue[n];
        // Dear ImGui queues a key only when its state changes: a Tab that is down is a press.
        if (event.Type == ImGuiInputEventType_Key && event.Key.Key == ImGuiKey_Tab && event.Key.Down) {
            take_from(queue, n + 1, held_);
            stage_ = Stage::TabQueued;
            return;
        }
    }
}

void TabFocusHold::after_new_frame() {
    switch (stage_) {
        case Stage::Free: return;
        case Stage::TabQueued:
            // Dear ImGui takes a front part of its queue, whose last event is the Tab: an empty
            // queue means the Tab was taken in, so the focus moves in the next frame. Otherwise
            // the Tab waits for a later frame, and the hold starts again from it then.
            if (input_queue().empty()) {
                stage_ = Stage::FocusMoving;
                return;
            }
            break;
        case Stage::FocusMoving: break;
    }
    give_back(held_);
    stage_ = Stage::Free;
}

}  // namespace tessar::app
