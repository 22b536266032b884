// What both runners do around Dear ImGui's frames, without a window: the modifier releases held
// for a frame, the frames drawn until the picture settles, Dear ImGui's timers that wake the loop,
// the input dropped after a file dialog, the window kept inside the work area and what the OpenGL
// context must offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <cctype>
#include <string>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>
#include <misc/cpp/imgui_stdlib.h>

#include "model/app.hpp"
#include "platform/dialog_input.hpp"
#include "platform/frame_rhythm.hpp"
#include "platform/frame_settle.hpp"
#include "platform/gl_requirements.hpp"
#include "platform/modifier_release.hpp"
#include "platform/work_area_fit.hpp"
#include "support/ui_driver.hpp"

namespace tessar::platform {
namespace {

using ui_test::UiDriver;

// A key as a keyboard sends it: the backends queue the modifier state with every key event.
void key_event(ImGuiIO& io, ImGuiKey key, bool down, bool ctrl) {
    io.AddKeyEvent(ImGuiMod_Ctrl, ctrl);
    io.AddKeyEvent(key, down);
}

TEST(ModifierReleaseHold, ShortcutSeesCtrlReleasedRightAfterItsKey) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "with the hold" : "without it");
        UiDriver ui;
        ModifierReleaseHold hold;
        if (held) {
            ui.before_new_frame = [&] { hold.hold(); };
            ui.after_new_frame = [&] { hold.release(); };
        }
        std::vector<bool> digit4_seen;
        ui.frame([&] { digit4_seen.push_back(app::read_shortcut_keys().digit4); });
        ImGuiIO& io = ImGui::GetIO();
        key_event(io, ImGuiKey_LeftCtrl, true, true);
        ui.frames(1);
        // Within one frame: 4 goes down, Ctrl goes up, 4 goes up.
        key_event(io, ImGuiKey_4, true, true);
        key_event(io, ImGuiKey_LeftCtrl, false, false);
        key_event(io, ImGuiKey_4, false, false);
        ui.frames(3);
        EXPECT_EQ(std::count(digit4_seen.begin(), digit4_seen.end(), true), held ? 1 : 0);
        EXPECT_FALSE(io.KeyCtrl);  // the release still arrives, a frame later
        EXPECT_FALSE(ImGui::IsKeyDown(ImGuiKey_4));
    }
}

TEST(ModifierReleaseHold, ReleaseWithoutAKeyGoingDownIsNotHeld) {
    UiDriver ui;
    ModifierReleaseHold hold;
    ui.before_new_frame = [&] { hold.hold(); };
    ui.after_new_frame = [&] { hold.release(); };
    ui.frame([] {});
    ImGuiIO& io = ImGui::GetIO();
    key_event(io, ImGuiKey_LeftCtrl, true, true);
    ui.frames(1);
    key_event(io, ImGuiKey_LeftCtrl, false, false);
    ui.frames(1);
    EXPECT_FALSE(io.KeyCtrl);
    EXPECT_TRUE(ImGui::GetCurrentContext()->InputEventsQueue.empty());
}

// A runner's loop after the input stopped: frames while the settle check asks for them.
int frames_until_settled(UiDriver& ui, FrameSettle& settle, int limit = 1000) {
    int drawn = 0;
    do {
        ui.frames(1);
        ++drawn;
    } while (settle.another_frame_due(*ImGui::GetDrawData()) && drawn < limit);
    return drawn;
}

TEST(FrameSettle, BurstOfTypingIsDrawnToTheLastCharacter) {
    UiDriver ui;
    FrameSettle settle;
    std::string name;
    ui.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("form");
        ImGui::InputText("##name", &name);
        ImGui::End();
    });
    ui.click("##name");
    // Seventy characters as fast as a keyboard can send them: key down, character, key up.
    const std::string burst =
        "Headquarters building north wing second floor network closet rack 07";
    ImGuiIO& io = ImGui::GetIO();
    for (const char c : burst) {
        const ImGuiKey key = c == ' ' ? ImGuiKey_Space
                                      : c >= '0' && c <= '9'
                                            ? static_cast<ImGuiKey>(ImGuiKey_0 + (c - '0'))
                                            : static_cast<ImGuiKey>(ImGuiKey_A + (std::tolower(c) - 'a'));
        io.AddKeyEvent(key, true);
        io.AddInputCharacter(static_cast<unsigned>(c));
        io.AddKeyEvent(key, false);
    }
    const int drawn = frames_until_settled(ui, settle);
    EXPECT_EQ(name, burst);
    EXPECT_GT(drawn, 10);  // Dear ImGui spreads the burst over many frames
    EXPECT_TRUE(ImGui::GetCurrentContext()->InputEventsQueue.empty());
}

TEST(FrameSettle, FramesGoOnUntilThePictureStopsChanging) {
    UiDriver ui;
    FrameSettle settle;
    int steps_left = 5;  // a picture that takes five more frames to reach its final form
    ui.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("picture");
        ImGui::Text("step %d", steps_left);
        ImGui::End();
        if (steps_left > 0) --steps_left;
    });
    frames_until_settled(ui, settle);
    EXPECT_EQ(steps_left, 0);
    ui.frames(1);
    EXPECT_FALSE(settle.another_frame_due(*ImGui::GetDrawData()));

    // One that never settles is followed for a bounded number of frames.
    int frame = 0;
    ui.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("picture");
        ImGui::Text("frame %d", frame++);
        ImGui::End();
    });
    EXPECT_LE(frames_until_settled(ui, settle), FrameSettle::max_changing_frames + 1);
}

// A field with the keyboard, a tooltip to hover, and the picture's fingerprint of each frame.
struct TimedScene {
    std::string text = "10.0.0.0";
    void draw() {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("scene");
        ImGui::InputText("##field", &text);
        ImGui::Button("hint");
        if (ImGui::BeginItemTooltip()) {
            ImGui::TextUnformatted("a hint");
            ImGui::EndTooltip();
        }
        ImGui::End();
    }
};

// A runner's loop around the driver: frames 1/60 s apart while frames are due, and sleeps until
// the schedule's wake-up; Dear ImGui's clock advances by the time since the frame before, as the
// runners advance it.
struct RunnerLoop {
    explicit RunnerLoop(UiDriver& driver) : ui(driver) {
        ui.before_new_frame = [this] {
            ImGui::GetIO().DeltaTime = static_cast<float>(now - last_frame);
        };
    }
    // Gives the frames drawn until nothing more is due.
    int frames_until_idle(int limit = 1000) {
        int drawn = 0;
        while (rhythm.schedule.frame_due(now) && drawn < limit) {
            rhythm.schedule.frame_started();
            ui.frames(1);
            last_frame = now;
            rhythm.frame_drawn(*ImGui::GetDrawData(), now);
            now += 1.0 / 60.0;
            ++drawn;
        }
        return drawn;
    }
    // Sleeps until the wake-up; false when nothing is timed.
    bool sleep_until_wake() {
        const double wake = rhythm.schedule.next_wake();
        if (!std::isfinite(wake)) return false;
        now = std::max(now, wake);
        return rhythm.schedule.only_timer_due(now);
    }

    UiDriver& ui;
    FrameRhythm rhythm;
    double now = 1.0 / 60.0;
    double last_frame = 0.0;
};

TEST(FrameRhythm, StopsOnceThePictureRepeatsAndWakesForTheCursorBlink) {
    UiDriver ui;
    TimedScene scene;
    ui.frame([&] { scene.draw(); });
    ui.click("##field");
    RunnerLoop loop(ui);
    loop.rhythm.note_input();
    EXPECT_LE(loop.frames_until_idle(), RedrawSchedule::frames_after_input + 3);
    ASSERT_FALSE(loop.rhythm.schedule.busy(loop.now));
    // The cursor stays on for 0.3 s after the click and 0.8 s more: its blink is the next change.
    const double click_time = loop.now;
    ASSERT_TRUE(loop.sleep_until_wake());
    EXPECT_NEAR(loop.now - click_time, 1.1, 0.1);
    // At the wake-up the cursor is off: the picture changed, so at most one more frame follows,
    // then the loop sleeps until the cursor comes back 0.4 s later.
    const std::uint64_t cursor_on = draw_data_fingerprint(*ImGui::GetDrawData());
    EXPECT_LE(loop.frames_until_idle(), 2);
    EXPECT_NE(draw_data_fingerprint(*ImGui::GetDrawData()), cursor_on);
    const double off_time = loop.now;
    ASSERT_TRUE(loop.sleep_until_wake());
    EXPECT_NEAR(loop.now - off_time, 0.4, 0.05);
    loop.frames_until_idle();
    EXPECT_EQ(draw_data_fingerprint(*ImGui::GetDrawData()), cursor_on);
}

TEST(FrameRhythm, WakesWhenATooltipsHoverDelayRunsOut) {
    UiDriver ui;
    TimedScene scene;
    ui.frame([&] { scene.draw(); });
    RunnerLoop loop(ui);
    ui.hover("hint");
    loop.rhythm.note_input();
    loop.frames_until_idle();
    ASSERT_FALSE(ui.shows("a hint"));
    // Woken when the delays run out, the tooltip appears without any input, and then nothing
    // timed is left.
    for (int wakes = 0; wakes < 4 && !ui.shows("a hint"); ++wakes) {
        ASSERT_TRUE(loop.sleep_until_wake());
        loop.frames_until_idle();
    }
    EXPECT_TRUE(ui.shows("a hint"));
    EXPECT_FALSE(std::isfinite(loop.rhythm.schedule.next_wake()));
}

TEST(FrameRhythm, DrawsUntilAPopupOpenedByAClickIsOnScreen) {
    // With keyboard navigation on, as in the program, a combo's list opened by the pointer stays
    // hidden for more frames than the frames that answer the click, each the same picture.
    UiDriver ui;
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    int chosen = 0;
    const char* names[] = {"English", "Deutsch", "Suomi"};
    ui.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::Begin("bar");
        if (ImGui::BeginCombo("##language", names[chosen])) {
            for (int i = 0; i < 3; ++i) {
                if (ImGui::Selectable(names[i], i == chosen)) chosen = i;
                if (i == chosen) ImGui::SetItemDefaultFocus();
            }
            ImGui::EndCombo();
        }
        ImGui::End();
    });
    RunnerLoop loop(ui);
    ui.hover("##language");
    loop.rhythm.note_input();
    loop.frames_until_idle();
    // Press and release arrive together, as one wait for events hands them over.
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    loop.rhythm.note_input();
    loop.frames_until_idle();
    EXPECT_TRUE(ui.shows("Deutsch"));
    EXPECT_FALSE(loop.rhythm.schedule.busy(loop.now));
}

TEST(FrameRhythm, RasterisesOnlyAPictureThatIsNotOnScreenYet) {
    UiDriver ui;
    TimedScene scene;
    ui.frame([&] { scene.draw(); });
    FrameRhythm rhythm;
    const auto frame = [&] {
        rhythm.schedule.frame_started();
        ui.frames(1);
        return rhythm.frame_drawn(*ImGui::GetDrawData(), 0.0);
    };
    EXPECT_TRUE(frame());  // the first picture
    int frames = 0;
    while (frame() && ++frames < 10) {}  // the window's first frames size it
    EXPECT_FALSE(frame());  // the same again: the screen already shows it
    for (const float at : {2.0f, 3.0f, 4.0f}) {  // the pointer over a still part of the window
        ImGui::GetIO().AddMousePosEvent(at, at);
        EXPECT_FALSE(frame()) << at;
    }
    ui.hover("hint");  // the button lights up under the pointer
    EXPECT_TRUE(rhythm.frame_drawn(*ImGui::GetDrawData(), 0.0));
    EXPECT_FALSE(frame());
    rhythm.picture_lost();  // exposed or resized: drawn whatever it shows
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
}

TEST(GlRequirements, VersionTwoWithVertexArrays) {
    const struct {
        const char* version;
        bool vertex_arrays;
        const char* refusal;  // part of the error text; null when the context will do
    } cases[] = {
        {"2.1 Mesa 22.3.6", true, nullptr},
        {"3.3 (Core Profile) Mesa", false, nullptr},  // core from 3.0 on
        {"2.1 Mesa 22.3.6", false, "lacks vertex array objects"},
        {"1.4 (2.1 Mesa 22.3.6)", true, "offers version 1.4"},
        {nullptr, true, "offers version unknown"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> refusal = gl_context_shortfall(c.version, "llvmpipe", c.vertex_arrays);
        SCOPED_TRACE(c.version != nullptr ? c.version : "no version");
        if (c.refusal == nullptr) {
            EXPECT_FALSE(refusal) << *refusal;
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
            EXPECT_NE(refusal->find("(llvmpipe)"), std::string::npos) << *refusal;
        }
    }
}

TEST(DialogInputGuard, DropsPressesCharactersAndWheelGivenWhileTheDialogWasOpen) {
    UiDriver ui;
    ui.frame([] {});
    ImGuiIO& io = ImGui::GetIO();
    const ImVector<ImGuiInputEvent>& queue = ImGui::GetCurrentContext()->InputEventsQueue;
    io.AddKeyEvent(ImGuiKey_Escape, false);  // queued before the dialog opened
    io.AddMousePosEvent(5, 5);
    const int before = queue.Size;
    DialogInputGuard guard;
    io.AddMousePosEvent(10, 10);
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    io.AddMouseWheelEvent(0, -1);
    io.AddKeyEvent(ImGuiMod_Ctrl, true);
    io.AddKeyEvent(ImGuiKey_6, true);
    io.AddInputCharacter('6');
    io.AddKeyEvent(ImGuiKey_6, false);
    io.AddFocusEvent(false);  // the dialog took the focus
    guard.drop_input_given_meanwhile();

    ASSERT_EQ(queue.Size, before + 4);
    EXPECT_EQ(queue[before].Type, ImGuiInputEventType_MousePos);
    EXPECT_EQ(queue[before + 1].Type, ImGuiInputEventType_MouseButton);
    EXPECT_FALSE(queue[before + 1].MouseButton.Down);
    EXPECT_EQ(queue[before + 2].Type, ImGuiInputEventType_Key);
    EXPECT_FALSE(queue[before + 2].Key.Down);
    EXPECT_EQ(queue[before + 3].Type, ImGuiInputEventType_Focus);
    ui.frames(2);
    EXPECT_FALSE(ImGui::IsMouseClicked(ImGuiMouseButton_Left));
    EXPECT_FALSE(io.KeyCtrl);
}

TEST(WorkAreaFit, HeightCapAndMoveUp) {
    const WorkArea screen{0, 0, 1920, 1080};
    EXPECT_EQ(max_inner_height_in(screen, 30, 8), 1042);
    EXPECT_EQ(max_inner_height_in(WorkArea{0, 40, 1920, 60}, 30, 8), 0);

    const struct {
        std::int32_t top, height, want;
    } moves[] = {
        {240, 600, 240},    // fits below where it is
        {240, 840, 240},    // reaches the bottom edge exactly
        {240, 927, 153},    // would pass it: moves up until the bottom edges meet
        {240, 1200, 0},     // taller than the work area: its top stays at the top
        {-50, 300, -50},    // above the top already and fitting: left where it is
    };
    for (const auto& m : moves) {
        EXPECT_EQ(fitted_outer_top(screen, m.top, m.height), m.want) << m.top << " + " << m.height;
    }
    EXPECT_EQ(fitted_outer_top(WorkArea{0, 30, 1920, 1080}, 500, 1200), 30);
}

TEST(WorkAreaFit, StartCornerKeepsTheCentreInsideTheWorkArea) {
    // The unscaled 800 x 600 window centred on the work area has its centre at (cx, cy); the
    // scaled one keeps it where its outer frame fits, else it moves in, to the left or top edge
    // when it is wider or taller.
    const struct {
        WorkArea area;
        double cx, cy;
        std::int32_t inner_w, inner_h, outer_w, outer_h;
        std::int32_t left, top;
    } cases[] = {
        {{0, 0, 1920, 1040}, 960, 520, 800, 600, 802, 625, 560, 220},     // 100 %: the corner asked for
        {{0, 0, 1920, 1040}, 960, 520, 1200, 900, 1202, 937, 360, 70},    // 150 %: still centred
        {{0, 0, 1366, 728}, 683, 364, 1200, 900, 1216, 945, 83, 0},      // 150 % on 1366 x 768: inside
        {{0, 0, 1280, 680}, 640, 340, 1200, 600, 1300, 640, 0, 40},      // wider than the work area
        {{1920, 0, 3840, 1080}, 2880, 540, 1200, 900, 1216, 945, 2280, 90},  // second monitor
        {{0, 0, 1920, 1040}, 1700, 520, 800, 600, 802, 625, 1118, 220},   // would pass the right edge
        {{0, 0, 1920, 1040}, 100, 520, 800, 600, 802, 625, 0, 220},       // would pass the left edge
    };
    for (const auto& c : cases) {
        const OuterCorner corner =
            start_outer_corner(c.area, c.cx, c.cy, c.inner_w, c.inner_h, c.outer_w, c.outer_h);
        EXPECT_EQ(corner.left, c.left) << c.inner_w << " in " << c.area.left << ".." << c.area.right;
        EXPECT_EQ(corner.top, c.top) << c.inner_h << " in " << c.area.top << ".." << c.area.bottom;
    }
}

TEST(WorkAreaFit, MonitorHoldingThePointElseTheNearest) {
    const WorkArea areas[] = {{0, 0, 1920, 1040}, {1920, 0, 3840, 1080}};
    EXPECT_EQ(work_area_at(areas, 100, 100)->left, 0);
    EXPECT_EQ(work_area_at(areas, 1920, 500)->left, 1920);
    EXPECT_EQ(work_area_at(areas, 4000, 500)->left, 1920);
    EXPECT_EQ(work_area_at(areas, 100, 1060)->left, 0);
    EXPECT_FALSE(work_area_at({}, 0, 0));
}

}  // namespace
}  // namespace tessar::platform
