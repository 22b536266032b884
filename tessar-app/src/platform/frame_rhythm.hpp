// What both runners decide about the next frame: input starts frames, a picture that still
// changes is drawn again, and Dear ImGui's own timers (the text cursor's blink, the hover delay
// of a tooltip) wake the loop when they run out. Two identical frames in a row with nothing timed
// end the drawing until the next input.
#pragma once

#include <cmath>
#include <limits>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/frame_settle.hpp"
#include "platform/redraw_schedule.hpp"

namespace tessar::platform {

// Seconds until Dear ImGui's picture changes without input; infinity when nothing is timed.
inline double seconds_until_timed_change(const ImGuiContext& g) {
    double next = std::numeric_limits<double>::infinity();
    const auto soonest = [&next](double seconds) {
        if (seconds > 0.0) next = std::min(next, seconds);
    };
    // The active text field's cursor: shown for 0.8 s of every 1.2 s, and steadily for a while
    // after each edit (while its clock is below zero).
    const ImGuiInputTextState& field = g.InputTextState;
    if (g.IO.ConfigInputTextCursorBlink && field.ID != 0 && field.ID == g.ActiveId) {
        constexpr double period = 1.2;
        constexpr double shown = 0.8;
        const double anim = field.CursorAnim;
        if (anim < 0.0) {
            soonest(shown - anim);
        } else {
            const double phase = std::fmod(anim, period);
            soonest(phase <= shown ? shown - phase : period - phase);
        }
    }
    // An item asks for a hover delay (a tooltip): the pointer must rest a while, then the delay
    // must pass.
    if (g.HoverItemDelayId != 0) {
        soonest(g.Style.HoverStationaryDelay - g.MouseStationaryTimer);
        soonest(g.Style.HoverDelayShort - g.HoverItemDelayTimer);
        soonest(g.Style.HoverDelayNormal - g.HoverItemDelayTimer);
    }
    return next;
}

class FrameRhythm {
public:
    // A frame that follows a timer lands this much after it, so that the timer has run out.
    static constexpr double timer_margin = 0.005;

    RedrawSchedule schedule;

    void note_input() {
        schedule.note_input();
        settle_.note_input();
    }

    // The window's picture is gone or stale (exposed, resized, shown again): the next frame
    // reaches the screen whatever it draws.
    void picture_lost() { picture_lost_ = true; }

    // After ImGui::Render, with the frame's draw data and the time the frame began. Returns
    // whether the frame must be rasterised and shown: a frame that draws exactly the picture
    // already on screen is not (most of a frame's cost is the rasterising, and the pointer moving
    // over still parts of the window gives many such frames).
    bool frame_drawn(const ImDrawData& data, double frame_time) {
        if (settle_.another_frame_due(data)) schedule.request_repaint();
        const double timed = seconds_until_timed_change(*ImGui::GetCurrentContext());
        if (std::isfinite(timed)) schedule.wake_at(frame_time + timed + timer_margin);
        const std::uint64_t picture = settle_.last_fingerprint();
        if (!picture_lost_ && shown_ && picture == shown_picture_ && !textures_pending(data)) return false;
        picture_lost_ = false;
        shown_ = true;
        shown_picture_ = picture;
        return true;
    }

private:
    // The renderer has font texture work to do, which only a rasterised frame carries out.
    static bool textures_pending(const ImDrawData& data) {
        if (data.Textures == nullptr) return false;
        for (const ImTextureData* texture : *data.Textures) {
            if (texture->Status != ImTextureStatus_OK) return true;
        }
        return false;
    }

    FrameSettle settle_;
    bool picture_lost_ = true;
    bool shown_ = false;
    std::uint64_t shown_picture_ = 0;
};

}  // namespace tessar::platform
