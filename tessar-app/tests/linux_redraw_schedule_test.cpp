#include <gtest/gtest.h>

#include "platform/linux/redraw_schedule.hpp"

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

TEST(RedrawScheduleTest, StartsWithAFewFramesThenSleeps) {
    RedrawSchedule schedule;
    EXPECT_EQ(draw_while_due(schedule, 0.0, 0.1, 0.01), RedrawSchedule::frames_after_input);
    EXPECT_FALSE(schedule.busy(0.1));
    EXPECT_FALSE(schedule.frame_due(5.0));
}

TEST(RedrawScheduleTest, InputKeepsFramesGoingForAWhileThenStops) {
    RedrawSchedule schedule;
    draw_while_due(schedule, 0.0, 0.1, 0.01);
    schedule.note_input();
    EXPECT_TRUE(schedule.busy(10.0));
    // 60 frames a second for the 0.75 s after the input, then none.
    const int frames = draw_while_due(schedule, 10.0, 12.0, 1.0 / 60.0);
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 46);
    EXPECT_FALSE(schedule.busy(12.0));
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

}  // namespace
}  // namespace tessar::platform
