// The input given after a Tab waits until the keyboard has moved to the next field.
//
// Dear ImGui moves the keyboard focus one frame after the frame that takes in the Tab (the next
// field is found while that frame's items are laid out), and the field it moves to ignores the
// characters of the frame in which it takes the keyboard (so that the Space or Return that
// activated it is not typed). Tab also counts as a key that may type a character, so Dear ImGui
// hands the characters typed right after it to the same frames: "16" typed within a frame or two
// of the Tab reached the old field or was dropped, and only "6" arrived. So everything queued
// after a Tab press is taken out of Dear ImGui's queue until the frame in which the next field
// takes the keyboard has begun; then it is given back, in its order, for the field to read.
//
// The runner calls before_new_frame just before ImGui::NewFrame and after_new_frame just after
// it, once a frame.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

namespace tessar::app {

class TabFocusHold {
public:
    void before_new_frame();
    void after_new_frame();

private:
    enum class Stage {
        Free,          // nothing held
        TabQueued,     // a Tab press is the last event of the queue; what came after it is held
        FocusMoving,   // the Tab was taken in the last frame; this frame moves the focus
    };
    Stage stage_ = Stage::Free;
    ImVector<ImGuiInputEvent> held_;
};

}  // namespace tessar::app
