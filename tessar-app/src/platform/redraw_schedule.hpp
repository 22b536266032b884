// When a runner draws: on input, when the app asks, when something
// is timed to change on its own (a text cursor's blink, a tooltip's hover delay), and otherwise
// not at all, so that an idle window uses no CPU. Times are seconds on any steady clock.
#pragma once

#include <algorithm>
#include <limits>

namespace tessar::platform {

class RedrawSchedule {
public:
    // Input is answered with this many frames, and more while the picture changes: Dear ImGui
    // shows some answers one frame late (a popup or combo list measures itself hidden first).
    static constexpr int frames_after_input = 2;
    static constexpr double never = std::numeric_limits<double>::infinity();

    // Input (or anything that needs the picture drawn again) arrived.
    void note_input() { input_seen_ = true; }
    // The app, or the picture that is still settling, asks for another frame.
    void request_repaint() { repaint_ = true; }
    // Something changes on its own at `when`: a frame is due then, input or not.
    void wake_at(double when) { wake_at_ = std::min(wake_at_, when); }

    // Whether the loop should keep drawing at its frame pace rather than wait for events.
    bool busy(double now) const {
        return input_seen_ || repaint_ || frames_left_ > 0 || now >= wake_at_;
    }
    // Whether only a timed change makes a frame due: no input, no repaint asked for.
    bool only_timer_due(double now) const {
        return !input_seen_ && !repaint_ && frames_left_ == 0 && now >= wake_at_;
    }
    // When a timed change wakes the loop from its wait for events; `never` when nothing is timed.
    double next_wake() const { return wake_at_; }

    // Called once after each wait for events: whether to draw a frame now. Takes the noted input.
    bool frame_due(double now) {
        if (input_seen_) {
            input_seen_ = false;
            frames_left_ = frames_after_input;
            return true;
        }
        return busy(now);
    }

    // Called as a frame begins, so that a repaint or wake-up asked for during the frame is kept
    // for the next one.
    void frame_started() {
        repaint_ = false;
        wake_at_ = never;
        if (frames_left_ > 0) --frames_left_;
    }

private:
    bool input_seen_ = false;
    bool repaint_ = true;  // the first frame
    int frames_left_ = frames_after_input;
    double wake_at_ = never;
};

}  // namespace tessar::platform
