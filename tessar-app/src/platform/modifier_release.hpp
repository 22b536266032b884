// Both runners feed the input of a frame through this before Dear ImGui reads it.
//
// Dear ImGui takes in one frame every queued event that it can: a Ctrl (or Shift, Alt, Super)
// released right after a digit went down - a quick hand, or xdotool's `key ctrl+4` - is then up
// again before the frame that sees the digit go down runs its shortcuts, and the shortcut is
// lost. So a modifier release that follows a key going down is held back, with everything queued
// after it, until the frame that sees the key has begun: a shortcut counts the modifiers as they
// were when its key went down. The order of the events never changes; the held ones are at most
// one frame late.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace tessar::platform {

class ModifierReleaseHold {
public:
    // Just before ImGui::NewFrame: takes the held part out of Dear ImGui's input queue.
    void hold() {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        ImVector<ImGuiInputEvent>& queue = g.InputEventsQueue;
        bool key_went_down = false;
        for (int n = 0; n < queue.Size; ++n) {
            const ImGuiInputEvent& event = queue[n];
            if (event.Type != ImGuiInputEventType_Key) continue;
            if (!is_modifier(event.Key.Key)) {
                key_went_down = key_went_down || event.Key.Down;
            } else if (!event.Key.Down && key_went_down) {
                held_.reserve(held_.Size + queue.Size - n);
                for (int m = n; m < queue.Size; ++m) held_.push_back(queue[m]);
                queue.shrink(n);
                return;
            }
        }
    }

    // Just after ImGui::NewFrame: gives the held events back, ahead of anything that arrives
    // later, so the next frame reads them.
    void release() {
        if (held_.empty()) return;
        ImVector<ImGuiInputEvent>& queue = ImGui::GetCurrentContext()->InputEventsQueue;
        queue.reserve(queue.Size + held_.Size);
        for (const ImGuiInputEvent& event : held_) queue.push_back(event);
        held_.clear();
    }

private:
    // The queue holds the modifier state as ImGuiMod_Ctrl, ... and the keys themselves as
    // ImGuiKey_LeftCtrl, ...
    static bool is_modifier(ImGuiKey key) {
        return (key & ImGuiMod_Mask_) != 0 || ImGui::IsLRModKey(key);
    }

    ImVector<ImGuiInputEvent> held_;
};

}  // namespace tessar::platform
