#include <gtest/gtest.h>

#include <cmath>

#include "platform/redraw_schedule.hpp"

namespace tessar::platform {
namespace {

// Draws every frame the schedule asks for at the given times; returns how many were drawn.
int draw_while_due(RedrawSchedule& schedule, double from, double to, double step) {
    int frames = 0;
    for (double now = from; now < to; now += step) {
        if (!schedule.frame_due(now)) continue;
        schedule.frame_started();
        ++frames;
    }
    return frames;
}

TEST(RedrawScheduleTest, InputGivesAFewFramesThenSleeps) {
    RedrawSchedule schedule;
    EXPECT_EQ(draw_while_due(schedule, 0.0, 0.1, 0.01), RedrawSchedule::frames_after_input);
    EXPECT_FALSE(schedule.busy(0.1));
    EXPECT_FALSE(schedule.frame_due(5.0));
    schedule.note_input();
    EXPECT_TRUE(schedule.busy(10.0));
    // No frames go on for a while after input: what the picture still needs, it asks for.
    EXPECT_EQ(draw_while_due(schedule, 10.0, 12.0, 1.0 / 60.0), RedrawSchedule::frames_after_input);
    EXPECT_FALSE(schedule.busy(12.0));
    EXPECT_FALSE(std::isfinite(schedule.next_wake()));
}

TEST(RedrawScheduleTest, RepaintAskedDuringAFrameGivesTheNextFrame) {
    RedrawSchedule schedule;
    draw_while_due(schedule, 0.0, 0.1, 0.01);
    ASSERT_FALSE(schedule.frame_due(20.0));
    schedule.request_repaint();
    ASSERT_TRUE(schedule.frame_due(20.0));
    schedule.frame_started();
    schedule.request_repaint();  // the app animates: asks again while drawing
    EXPECT_TRUE(schedule.frame_due(20.02));
    schedule.frame_started();
    EXPECT_FALSE(schedule.frame_due(20.04));
}

TEST(RedrawScheduleTest, TimedChangeGivesOneFrameWhenItIsDue) {
    RedrawSchedule schedule;
    draw_while_due(schedule, 0.0, 0.1, 0.01);
    schedule.wake_at(31.0);
    schedule.wake_at(30.5);  // the sooner of two counts
    EXPECT_EQ(schedule.next_wake(), 30.5);
    EXPECT_FALSE(schedule.frame_due(30.4));
    EXPECT_FALSE(schedule.only_timer_due(30.4));
    EXPECT_TRUE(schedule.only_timer_due(30.5));
    EXPECT_EQ(draw_while_due(schedule, 30.5, 32.0, 0.01), 1);
    // Input while a change is timed: the frames are the input's, not the timer's.
    schedule.wake_at(40.0);
    schedule.note_input();
    EXPECT_FALSE(schedule.only_timer_due(40.0));
}

}  // namespace
}  // namespace tessar::platform
