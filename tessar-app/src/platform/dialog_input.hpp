// While a native file dialog is open the main window takes no input: a click on it, a key or a
// wheel turn given to it then must not be carried out once the dialog has closed. Each platform's
// dialog code first takes in what its window system queued for the main window meanwhile; this
// then drops from Dear ImGui's input queue every press, character and wheel turn that came after
// the dialog opened. Releases, pointer moves and focus changes stay: they carry no action, and
// they keep Dear ImGui's idea of which keys and buttons are down true.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace tessar::platform {

class DialogInputGuard {
public:
    // As the dialog opens: everything queued before it is kept.
    DialogInputGuard()
        : first_(ImGui::GetCurrentContext() != nullptr
                     ? ImGui::GetCurrentContext()->InputEventsQueue.Size
                     : -1) {}

    // After the dialog closed and the window system's queue was taken in.
    void drop_input_given_meanwhile() {
        if (first_ < 0 || ImGui::GetCurrentContext() == nullptr) return;
        ImVector<ImGuiInputEvent>& queue = ImGui::GetCurrentContext()->InputEventsQueue;
        int kept = first_;
        for (int n = first_; n < queue.Size; ++n) {
            if (!carries_action(queue[n])) queue[kept++] = queue[n];
        }
        queue.shrink(kept);
    }

private:
    static bool carries_action(const ImGuiInputEvent& event) {
        switch (event.Type) {
            case ImGuiInputEventType_MouseButton: return event.MouseButton.Down;
            case ImGuiInputEventType_Key: return event.Key.Down;
            case ImGuiInputEventType_MouseWheel:
            case ImGuiInputEventType_Text: return true;
            default: return false;
        }
    }

    int first_;
};

}  // namespace tessar::platform
