// When the Linux runner draws: on input and for a little while after it, when the app asks, and
// otherwise not at all, so that an idle window uses no CPU.
#pragma once

namespace tessar::platform {

class RedrawSchedule {
public:
    // After input, frames go on for at least this many frames and this long, so that hover
    // tooltips appear, animations finish and a text cursor is left in its visible phase.
    static constexpr int frames_after_input = 3;
    static constexpr double seconds_after_input = 0.75;

    // Input (or anything that needs the picture drawn again) arrived.
    void note_input() { input_seen_ = true; }
    // The app asked for another frame.
    void request_repaint() { repaint_ = true; }

    // Whether the loop should keep drawing rather than sleep until the next event.
    bool busy(double now) const { return input_seen_ || repaint_ || frames_left_ > 0 || now < active_until_; }

    // Called once after each wait for events: whether to draw a frame now. Takes the noted input.
    bool frame_due(double now) {
        if (input_seen_) {
            input_seen_ = false;
            frames_left_ = frames_after_input;
            active_until_ = now + seconds_after_input;
            return true;
        }
        return busy(now);
    }

    // Called as a frame begins, so that a repaint the app asks for during the frame is kept for
    // the next one.
    void frame_started() {
        repaint_ = false;
        if (frames_left_ > 0) --frames_left_;
    }

private:
    bool input_seen_ = false;
    bool repaint_ = true;  // the first frame
    int frames_left_ = frames_after_input;
    double active_until_ = 0.0;
};

}  // namespace tessar::platform
