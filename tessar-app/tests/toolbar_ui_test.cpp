// The top bar as a person uses it: the whole App frame, driven through ImGuiIO.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "model/languages.hpp"
#include "views/toolbar.hpp"
#include "views/ui.hpp"
#include "support/ui_driver.hpp"

namespace tessar::app {
namespace {

using ui_test::UiDriver;
using ui_test::UiItem;

ImU32 colour(Rgba c) { return to_imgui(c); }

// The colour a person sees in the middle of a segment (its label's glyphs aside).
std::optional<ImU32> segment_fill(const UiDriver& ui, std::string_view label) {
    return ui.colour_at(ui.item(label).centre());
}

ImU32 label_colour(const UiDriver& ui, std::string_view label) { return ui.text(label).colour; }

TEST(ToolbarUi, Ipv6IsDisabledInVlsmUntilTheNextFrameInCalculator) {
    UiDriver ui;
    App app;
    app.selected_mode = CalcMode::Vlsm;
    ui.start_app(app);
    const Palette palette = theme_palette(app.dark_theme);

    ui.hover("IPv6");
    EXPECT_EQ(label_colour(ui, "IPv6"), colour(palette.disabled_text));
    EXPECT_EQ(segment_fill(ui, "IPv6"), colour(palette.card_border)) << "the bare track, no hover fill";
    ui.click("IPv6");
    EXPECT_EQ(app.selected_ip_version, IpVersion::V4);

    // The IP control is drawn before the mode control: the frame of the click still disables IPv6.
    ui.click("Calculator");
    ASSERT_EQ(app.selected_mode, CalcMode::Calculator);
    EXPECT_EQ(label_colour(ui, "IPv6"), colour(palette.disabled_text));
    ui.frames(1);
    EXPECT_EQ(label_colour(ui, "IPv6"), colour(palette.label_text));

    ui.hover("IPv6");
    EXPECT_EQ(label_colour(ui, "IPv6"), colour(palette.value_text));
    EXPECT_EQ(segment_fill(ui, "IPv6"), colour(palette.hover_fill));
    ui.click("IPv6");
    EXPECT_EQ(app.selected_ip_version, IpVersion::V6);
}

TEST(ToolbarUi, Ipv6DisablesVlsmInTheFrameOfTheClick) {
    UiDriver ui;
    App app;
    ui.start_app(app);
    const Palette palette = theme_palette(app.dark_theme);
    EXPECT_EQ(label_colour(ui, "VLSM"), colour(palette.label_text));

    ui.click("IPv6");
    ASSERT_EQ(app.selected_ip_version, IpVersion::V6);
    EXPECT_EQ(label_colour(ui, "VLSM"), colour(palette.disabled_text));
    // A segment shows its new selection from the next frame on.
    EXPECT_EQ(segment_fill(ui, "IPv6"), colour(palette.hover_fill));
    EXPECT_EQ(segment_fill(ui, "IPv4"), colour(palette.accent));
    ui.frames(1);
    EXPECT_EQ(segment_fill(ui, "IPv6"), colour(palette.accent));
    EXPECT_EQ(label_colour(ui, "IPv6"), IM_COL32_WHITE);
    EXPECT_EQ(segment_fill(ui, "IPv4"), colour(palette.card_border));

    ui.click("VLSM");
    EXPECT_EQ(app.selected_mode, CalcMode::Calculator);
}

TEST(ToolbarUi, Ipv6WithVlsmShowsNoSelectionButLeavesTheOthersChoosable) {
    // What a hand-edited settings file can give.
    UiDriver ui;
    App app;
    app.selected_ip_version = IpVersion::V6;
    app.selected_mode = CalcMode::Vlsm;
    ui.start_app(app);
    const Palette palette = theme_palette(app.dark_theme);

    for (const char* segment : {"IPv4", "IPv6", "Calculator", "VLSM", "Supernet", "Overlap"}) {
        SCOPED_TRACE(segment);
        EXPECT_NE(segment_fill(ui, segment), colour(palette.accent));
    }
    EXPECT_EQ(label_colour(ui, "IPv6"), colour(palette.disabled_text));
    EXPECT_EQ(label_colour(ui, "VLSM"), colour(palette.disabled_text));

    ui.click("IPv4");
    EXPECT_EQ(app.selected_ip_version, IpVersion::V4);
    ui.click("Supernet");
    EXPECT_EQ(app.selected_mode, CalcMode::Supernet);
}

// Chosen in the box, another language keeps the subnet list as edited, its selection and its
// undo history; the same language changes nothing either.
TEST(ToolbarUi, LanguageChoiceKeepsTheEditedSubnetListAndItsHistory) {
    for (const char* choice : {"English", "Deutsch"}) {
        SCOPED_TRACE(choice);
        UiDriver ui;
        App app;
        app.address_text = "192.0.2.0";
        app.split_prefix_text = "26";
        ui.start_app(app);
        ASSERT_EQ(app.subnet_blocks.size(), 4u);
        ui.double_click("192.0.2.192/26");  // the map's fourth block
        ASSERT_EQ(app.subnet_blocks.size(), 5u);
        app.selected_block = 2;
        app.vlsm.key = app.supernet.key = app.overlap.key = "before";
        const std::string calc_key = app.calc_key;

        ui.click("##lang");
        ui.click(choice);
        EXPECT_EQ(app.subnet_blocks.size(), 5u);
        EXPECT_EQ(app.selected_block, std::optional<std::size_t>(2));
        EXPECT_EQ(app.calc_key, calc_key);
        EXPECT_EQ(app.vlsm.key, "before");
        EXPECT_EQ(app.supernet.key, "before");
        EXPECT_EQ(app.overlap.key, "before");
        EXPECT_TRUE(ui.shows(fill_placeholders(text_table(app.selected_language)[subnets_total], "5")))
            << ui.describe();

        ui.press(ImGuiKey_Z, ImGuiMod_Ctrl);
        EXPECT_EQ(app.subnet_blocks.size(), 4u);
        ui.press(ImGuiKey_Y, ImGuiMod_Ctrl);
        EXPECT_EQ(app.subnet_blocks.size(), 5u);
    }
}

TEST(ToolbarUi, LanguageChangeRebuildsEveryModesErrorInTheSameFrame) {
    const struct {
        const char* mode;
        void (*enter)(App&);
        const char* english;
        const char* german;
    } cases[] = {
        {"Calculator", [](App& app) { app.address_text = "10.0.0.256"; },
         "Invalid IPv4 address: octet value out of range (0-255)",
         "Ungültige IPv4-Adresse: Oktettwert außerhalb des Bereichs (0-255)"},
        {"VLSM",
         [](App& app) {
             app.selected_mode = CalcMode::Vlsm;
             app.vlsm.address_text = "192.168.1.0";
             app.vlsm.prefix_text = "24";
             app.vlsm.requirements = {{"Office", "-5"}};
         },
         "Invalid host count for 'Office': -5", "Ungültige Hostanzahl für „Office“: -5"},
        {"Supernet",
         [](App& app) {
             app.selected_mode = CalcMode::Supernet;
             app.supernet.text = "10.0.0.0/24\nbad";
         },
         "Invalid network 'bad': IPv4: too few octets (expected 4)",
         "Ungültiges Netzwerk „bad“: IPv4: zu wenige Oktette (erwartet: 4)"},
        {"Overlap",
         [](App& app) {
             app.selected_mode = CalcMode::Overlap;
             app.overlap.text = "10.0.0.0/8\nbad";
         },
         "Invalid network 'bad': IPv4: too few octets (expected 4)",
         "Ungültiges Netzwerk „bad“: IPv4: zu wenige Oktette (erwartet: 4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        UiDriver ui;
        App app;
        c.enter(app);
        ui.start_app(app);
        EXPECT_TRUE(ui.shows(c.english)) << ui.describe();

        ui.click("##lang");
        ui.click("Deutsch");  // ends with the frame of the choice
        EXPECT_TRUE(ui.shows(c.german)) << ui.describe();
        EXPECT_FALSE(ui.shows(c.english));
    }
}

TEST(ToolbarUi, SegmentGeometry) {
    // Three labels measuring 30, 40 and 50 px: 54 + 64 + 74 and two 1 px gaps.
    const std::array<float, 3> widths{30.0f + 24.0f, 40.0f + 24.0f, 50.0f + 24.0f};
    EXPECT_EQ(segment_track_width(widths), 194.0f);
    EXPECT_EQ(segment_track_width(std::span<const float>()), 0.0f);

    // A drawn control, measured by what it paints: each segment 12 px of margin either side of
    // its painted label, 28 high, 1 px after the one before, on a track ending with the last.
    UiDriver ui;
    const Palette palette = theme_palette(true);
    int value = 0;
    const std::array<SegmentOption<int>, 3> options{{{0, "One"}, {1, "Second"}, {2, "Third one"}}};
    ui.frame([&] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(800.0f, 600.0f));
        ImGui::Begin("control", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::SetCursorScreenPos(ImVec2(100.0f, 50.0f));
        segmented_control(palette, value, options, std::span<const int>());
        ImGui::End();
    });
    float x = 100.0f;
    for (const char* label : {"One", "Second", "Third one"}) {
        SCOPED_TRACE(label);
        const ImRect segment = ui.item(label).rect;
        const ImRect painted = ui.text(label).rect;
        EXPECT_FLOAT_EQ(segment.Min.x, x);
        // Centred: 24 px of margin in all, split evenly but for the glyphs' snap to whole pixels.
        EXPECT_NEAR((painted.Min.x - segment.Min.x) + (segment.Max.x - painted.Max.x), 24.0f, 0.01f);
        EXPECT_NEAR(painted.Min.x - segment.Min.x, 12.0f, 1.0f);
        EXPECT_FLOAT_EQ(segment.Min.y, 50.0f);
        EXPECT_FLOAT_EQ(segment.GetHeight(), 28.0f);
        EXPECT_EQ(ui.text(label).size, 12.0f);
        x = segment.Max.x + 1.0f;
    }
    EXPECT_GT(ui.item("Third one").rect.GetWidth(), ui.item("One").rect.GetWidth());
    const float track_right = ui.item("Third one").rect.Max.x;
    // The 1 px gaps show the track; beyond its right end the window shows.
    const float mid = 50.0f + 14.0f;
    EXPECT_EQ(ui.colour_at(ImVec2(ui.item("One").rect.Max.x + 0.5f, mid)), colour(palette.card_border));
    EXPECT_NE(ui.colour_at(ImVec2(track_right + 1.0f, mid)), colour(palette.card_border));
}

// The top bar's controls as drawn: every segment, then the language box.
std::vector<std::pair<std::string, ImRect>> toolbar_controls(const UiDriver& ui, const TextTable& texts) {
    std::vector<std::pair<std::string, ImRect>> controls;
    for (TextSlot slot : {segment_ipv4, segment_ipv6, mode_calculator, mode_vlsm, mode_supernet,
                          mode_overlap, theme_light, theme_dark}) {
        const UiItem* item = ui.find_in("top_bar", texts[slot]);
        if (item == nullptr) throw ui_test::UiError("no segment " + std::string(texts[slot]));
        controls.emplace_back(texts[slot], item->rect);
    }
    controls.emplace_back("language box", ui.item("##lang").rect);
    return controls;
}

// Frames of the whole App whose size requests go to `runner` instead of the display, which keeps
// its width: the frames a window shows before the window system applies a new size.
void run_at_fixed_size(UiDriver& ui, App& app, ui_test::FakeRunner& runner) {
    ui.frame([&] { update_frame(app, runner); });
    ui.settle();
}

TEST(ToolbarUi, NoTwoControlsOverlapInAnyLanguageAtAnyWidth) {
    for (const float width : {720.0f, 736.0f, 752.0f, 768.0f, 800.0f, 1024.0f}) {
        UiDriver ui(ImVec2(width, 600.0f));
        App app;
        for (const LanguageInfo& info : ui_languages) {
            SCOPED_TRACE(std::string(info.code) + " at " + std::to_string(static_cast<int>(width)));
            app.selected_language = info.language;
            ui_test::FakeRunner runner;
            run_at_fixed_size(ui, app, runner);
            const TextTable& texts = text_table(info.language);
            const auto controls = toolbar_controls(ui, texts);
            for (std::size_t i = 0; i < controls.size(); ++i) {
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const ImRect& a = controls[i].second;
                    const ImRect& b = controls[j].second;
                    const bool apart = a.Max.x <= b.Min.x || b.Max.x <= a.Min.x;
                    EXPECT_TRUE(apart) << controls[i].first << " [" << a.Min.x << ", " << a.Max.x
                                       << ") and " << controls[j].first << " [" << b.Min.x << ", "
                                       << b.Max.x << ")";
                }
            }
            // Where the bar has room, the right-hand group keeps its places at the right end:
            // the theme control 154 px and the language box 142 px before the content's end.
            const float content_right = width - 8.0f;
            const ImRect& dark = controls[7].second;
            const ImRect& language = controls[8].second;
            // Where it has not, the group follows the mode control until the window, asked to
            // grow to the width the bar needs, has grown.
            const float needed = std::ceil(toolbar_window_width(texts));
            if (width >= toolbar_window_width(texts)) {
                EXPECT_FLOAT_EQ(dark.Max.x, content_right - 154.0f);
                EXPECT_FLOAT_EQ(language.Min.x, content_right - 142.0f);
                for (const ImVec2 size : runner.inner_size_requests) EXPECT_EQ(size.x, width);
            } else {
                EXPECT_FLOAT_EQ(controls[6].second.Min.x, controls[5].second.Max.x + 12.0f);
                EXPECT_FLOAT_EQ(language.Min.x, dark.Max.x + 12.0f);
                ASSERT_FALSE(runner.inner_size_requests.empty());
                EXPECT_EQ(runner.inner_size_requests.back().x, needed);
            }
        }
    }
}

TEST(ToolbarUi, TheWindowGrowsToWhatTheBarNeedsInItsLanguage) {
    const struct {
        UiLanguage language;
        bool grows;  // at 720 px
    } cases[] = {{UiLanguage::English, false}, {UiLanguage::Bulgarian, true}, {UiLanguage::Ukrainian, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(language_code(c.language)));
        UiDriver ui(ImVec2(720.0f, 600.0f));
        App app;
        app.selected_language = c.language;
        ui.start_app(app);
        const float width = ImGui::GetMainViewport()->Size.x;
        EXPECT_EQ(width > 720.0f, c.grows);
        // Every control stands at its own place, inside the window.
        const ImRect language = ui.item("##lang").rect;
        EXPECT_FLOAT_EQ(language.Min.x, width - 8.0f - 142.0f);
        EXPECT_LE(language.Max.x, width - 8.0f);
    }
}

TEST(ToolbarUi, TheVisibleEndOfOverlapSelectsItInUkrainianAt720) {
    // The window as it stands at 720 px, before it has grown.
    UiDriver ui(ImVec2(720.0f, 600.0f));
    App app;
    app.selected_language = UiLanguage::Ukrainian;
    ui_test::FakeRunner runner;
    run_at_fixed_size(ui, app, runner);
    ASSERT_EQ(ImGui::GetMainViewport()->Size.x, 720.0f);
    const TextTable& texts = text_table(UiLanguage::Ukrainian);
    const ImRect overlap = ui.find_in("top_bar", texts[mode_overlap])->rect;
    // Under the pointer at the segment's right end there is the segment alone: it shows itself
    // hovered, the theme control does not, and the click chooses Overlap.
    const Palette palette = theme_palette(true);
    const ImVec2 end(overlap.Max.x - 2.0f, overlap.GetCenter().y);
    ui.move_to(end);
    EXPECT_EQ(ui.colour_at(end), colour(palette.hover_fill));
    EXPECT_EQ(label_colour(ui, texts[mode_overlap]), colour(palette.value_text));
    EXPECT_EQ(label_colour(ui, texts[theme_light]), colour(palette.label_text));
    ui.click_at(end);
    EXPECT_EQ(app.selected_mode, CalcMode::Overlap);
    EXPECT_TRUE(app.dark_theme);
}

TEST(ToolbarUi, ControlsStandWhereTheBarPlacesThem) {
    // An 800 px window: the bar's content runs from x 8 to 792, its centre line is y 24.
    UiDriver ui;
    App app;
    ui.start_app(app);
    const ImRect ipv4 = ui.item("IPv4").rect;
    const ImRect ipv6 = ui.item("IPv6").rect;
    const ImRect calculator = ui.item("Calculator").rect;
    const ImRect dark = ui.item("🌙 Dark").rect;
    const ImRect lang = ui.item("##lang").rect;

    EXPECT_FLOAT_EQ(ipv4.Min.x, 16.0f);
    EXPECT_FLOAT_EQ(ipv4.Min.y, 10.0f);
    EXPECT_FLOAT_EQ(ipv4.Max.y, 38.0f);
    EXPECT_FLOAT_EQ(calculator.Min.x, ipv6.Max.x + 12.0f);
    EXPECT_FLOAT_EQ(calculator.Min.y, 10.0f);
    EXPECT_FLOAT_EQ(dark.Max.x, 792.0f - 154.0f);
    EXPECT_FLOAT_EQ(dark.Min.y, 10.0f);
    EXPECT_FLOAT_EQ(lang.Min.x, 792.0f - 142.0f);
    EXPECT_FLOAT_EQ(lang.GetWidth(), 132.0f);
    EXPECT_GE(lang.Min.y, 10.0f);
    EXPECT_LE(lang.Max.y, 38.0f);
}

TEST(ToolbarUi, ThemeSwitchAppliesTheLookAtOnce) {
    UiDriver ui;
    App app;
    ui.start_app(app);
    const Palette dark = theme_palette(true);
    const Palette light = theme_palette(false);
    // A place on the input card clear of its widgets, and the empty address field.
    const UiItem& field = ui.item("##address");
    const ImVec2 card_point(field.rect.Min.x, field.rect.Min.y - 6.0f);
    const ImU32 dark_field = ImGui::GetColorU32(ImGuiCol_FrameBg);
    EXPECT_EQ(ui.colour_at(field.centre()), dark_field);
    EXPECT_EQ(ui.colour_at(card_point), colour(dark.card_fill));

    ui.click("☀ Light");
    EXPECT_FALSE(app.dark_theme);
    // The fields drawn after the bar already have the light look; the frame's palette is the
    // dark one until the next frame.
    const ImU32 light_field = ImGui::GetColorU32(ImGuiCol_FrameBg);
    EXPECT_NE(light_field, dark_field);
    EXPECT_EQ(ui.colour_at(ui.item("##address").centre()), light_field);
    EXPECT_EQ(ui.colour_at(card_point), colour(dark.card_fill));
    ui.frames(1);
    EXPECT_EQ(ui.colour_at(card_point), colour(light.card_fill));
    EXPECT_EQ(ui.colour_at(ui.item("##address").centre()), light_field);
}

}  // namespace
}  // namespace tessar::app
