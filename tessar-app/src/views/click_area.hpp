// A rectangle that senses clicks, laid over space the caller has already reserved: the map's
// blocks lie on their canvas and a table row's area over its cells, so the area itself must not
// move the layout cursor the way InvisibleButton does.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace tessar::app {

// True when the area was clicked this frame (a primary click or the keyboard activation of the
// focused area). `label` names the area for the test driver's item hooks.
inline bool click_area(ImGuiID id, const ImRect& bb, const char* label) {
    ImGuiContext& g = *GImGui;
    (void)label;  // only the test-engine hook reads it
    if (!ImGui::ItemAdd(bb, id)) return false;
    bool hovered = false;
    bool held = false;
    const bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
    IMGUI_TEST_ENGINE_ITEM_INFO(id, label, g.LastItemData.StatusFlags);
    return pressed;
}

}  // namespace tessar::app
