#include "views/frame.hpp"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

#include "views/calculator_view.hpp"
#include "views/fields.hpp"
#include "views/overlap_panel.hpp"
#include "views/supernet_panel.hpp"
#include "views/toolbar.hpp"
#include "views/ui.hpp"
#include "views/vlsm_panel.hpp"

namespace tessar::app {

ShortcutKeys read_shortcut_keys() {
    ShortcutKeys keys;
    if (!ImGui::GetIO().KeyCtrl) return keys;
    // Main-row digits and the keypad both count; key repeats count as presses.
    auto pressed = [](ImGuiKey a, ImGuiKey b = ImGuiKey_None) {
        return ImGui::IsKeyPressed(a, true) || (b != ImGuiKey_None && ImGui::IsKeyPressed(b, true));
    };
    keys.z = pressed(ImGuiKey_Z);
    keys.y = pressed(ImGuiKey_Y);
    keys.digit1 = pressed(ImGuiKey_1, ImGuiKey_Keypad1);
    keys.digit2 = pressed(ImGuiKey_2, ImGuiKey_Keypad2);
    keys.digit3 = pressed(ImGuiKey_3, ImGuiKey_Keypad3);
    keys.digit4 = pressed(ImGuiKey_4, ImGuiKey_Keypad4);
    keys.digit5 = pressed(ImGuiKey_5, ImGuiKey_Keypad5);
    keys.digit6 = pressed(ImGuiKey_6, ImGuiKey_Keypad6);
    return keys;
}

float wanted_window_height(float content_height, float bars_height, float max_height) {
    const float cap = std::max(400.0f, std::min(900.0f, max_height));
    return std::clamp(content_height + bars_height + 16.0f, 400.0f, cap);
}

bool window_resize_due(float wanted, float screen_height, float last_wanted) {
    return std::fabs(wanted - screen_height) > 8.0f && std::fabs(wanted - last_wanted) < 1.0f;
}

namespace {

constexpr float top_bar_height = 48.0f;
constexpr ImGuiWindowFlags panel_flags = ImGuiWindowFlags_NoScrollbar |
                                         ImGuiWindowFlags_NoScrollWithMouse |
                                         ImGuiWindowFlags_NoSavedSettings;

void status_label(std::string_view text, const Palette& palette) {
    label(text, text_small, palette.label_text);
}

// A full-width bar of the main window: the panel fill and a separator line on the side that
// faces the central panel.
void begin_bar(const char* id, float height) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, bar_margin);
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::GetStyleColorVec4(ImGuiCol_WindowBg));
    // Flattened, as the central panel is: the arrows move between the bar's controls and the
    // panel's.
    ImGui::BeginChild(id, ImVec2(0.0f, height),
                      ImGuiChildFlags_AlwaysUseWindowPadding | ImGuiChildFlags_NavFlattened,
                      panel_flags);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
}

// The separator line along the pixel row `y` of the current bar, painted by the bar itself: the
// central panel is drawn after the bars and its fill would cover a line of the main window.
void bar_separator(float y) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 min = ImGui::GetWindowPos();
    const ImVec2 max(min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight());
    draw->PushClipRect(min, max, false);
    draw->AddRectFilled(ImVec2(min.x, y), ImVec2(max.x, y + 1.0f), ImGui::GetColorU32(ImGuiCol_Separator));
    draw->PopClipRect();
}

// The one place a theme choice (the settings file's, the toolbar's) reaches the toolkit's look.
void follow_theme_choice(App& app) {
    if (app.applied_theme == app.dark_theme) return;
    apply_theme(app.dark_theme);
    app.applied_theme = app.dark_theme;
}

// While no field has the keyboard and no menu is open, Page Up and Page Down scroll the central
// panel by its visible height, and Home and End (Ctrl or not) to its top and its end. The panel
// claims the four keys for the next frame too, so that Dear ImGui's navigation does not also move
// the focus with them; a field that has the keyboard claims its own after this (a one-line field
// Home and End, a list field all four).
void scroll_with_page_keys() {
    if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return;
    ImGuiWindow* panel = ImGui::GetCurrentWindow();
    const ImGuiKey keys[] = {ImGuiKey_PageUp, ImGuiKey_PageDown, ImGuiKey_Home, ImGuiKey_End};
    for (const ImGuiKey key : keys) ImGui::SetKeyOwner(key, panel->ID);
    if (ImGui::GetIO().WantTextInput) return;
    auto pressed = [panel](ImGuiKey key) {
        return ImGui::IsKeyPressed(key, ImGuiInputFlags_Repeat, panel->ID);
    };
    const float page = panel->InnerRect.GetHeight();
    if (pressed(ImGuiKey_PageUp)) ImGui::SetScrollY(panel->Scroll.y - page);
    if (pressed(ImGuiKey_PageDown)) ImGui::SetScrollY(panel->Scroll.y + page);
    if (pressed(ImGuiKey_Home)) ImGui::SetScrollY(0.0f);
    if (pressed(ImGuiKey_End)) ImGui::SetScrollY(panel->ScrollMax.y);
}

}  // namespace

void show_status_bar(UiLanguage language, const std::optional<CalcResult>& calc_result,
                     const Palette& palette) {
    const TextTable& texts = text_table(language);
    status_label(texts[calc_result ? status_ready : status_enter_address], palette);
}

void show_mode_view(App& app, const Palette& palette, const TextTable& texts) {
    switch (app.selected_mode) {
        case CalcMode::Calculator: show_calculator(app, palette, texts); break;
        case CalcMode::Vlsm: show_vlsm_panel(palette, app.vlsm, texts); break;
        case CalcMode::Supernet:
            show_supernet_panel(palette, app.supernet, app.selected_ip_version == IpVersion::V6, texts);
            break;
        case CalcMode::Overlap:
            show_overlap_panel(palette, app.overlap, app.selected_ip_version == IpVersion::V6, texts);
            break;
    }
}

float show_central_panel(App& app, const Palette& palette, float height) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, to_imgui(palette.background));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8.0f, 8.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 0.0f);
    ImGui::BeginChild("central_panel", ImVec2(0.0f, height),
                      ImGuiChildFlags_AlwaysUseWindowPadding | ImGuiChildFlags_NavFlattened,
                      ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();

    const TextTable& texts = text_table(app.selected_language);
    use_field_texts(texts);
    scroll_with_page_keys();
    show_mode_view(app, palette, texts);
    // The whole laid-out content, not just the visible part.
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    const float content = window->DC.CursorMaxPos.y - window->DC.CursorStartPos.y;
    ImGui::EndChild();
    return std::max(0.0f, content);
}

void update_frame(App& app, platform::RunnerContext& runner) {
    // The keyboard reaches every control: the arrows move to it, Space and Return press it, and
    // the focus outline shows where the keyboard is.
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    follow_theme_choice(app);
    const Palette palette = theme_palette(app.dark_theme);

    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("Tessarine", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar(3);
    // Tab goes from text field to text field (the fields opt back in), so that a Tab after a field
    // always lands in the next one; the arrows reach every control.
    ImGui::PushItemFlag(ImGuiItemFlags_NoTabStop, true);

    // The three regions are placed explicitly: top bar, status bar at the bottom, and the
    // central panel between them.
    const float screen = viewport->Size.y;
    ImGui::PushFont(font(FontFamily::Proportional), text_small);
    const float status_height = std::max(20.0f, ImGui::GetTextLineHeight() + 2.0f * bar_margin.y);
    ImGui::PopFont();
    const float central_height = std::max(0.0f, screen - top_bar_height - status_height);

    ImGui::SetCursorPos(ImVec2(0.0f, 0.0f));
    begin_bar("top_bar", top_bar_height);
    show_toolbar(app, palette);
    // A theme chosen in the bar gives the rest of this frame the toolkit's new look already.
    follow_theme_choice(app);
    bar_separator(ImGui::GetWindowPos().y + top_bar_height - 1.0f);
    ImGui::EndChild();

    // The status bar is drawn before the central panel, from the calculator result as it
    // stands now: a result computed below shows from the next frame on.
    ImGui::SetCursorPos(ImVec2(0.0f, top_bar_height + central_height));
    begin_bar("status_bar", status_height);
    show_status_bar(app.selected_language, app.calc_result, palette);
    bar_separator(ImGui::GetWindowPos().y);
    ImGui::EndChild();

    // Keyboard shortcuts, before any widget of the central panel runs.
    apply_shortcuts(app, read_shortcut_keys());

    ImGui::SetCursorPos(ImVec2(0.0f, top_bar_height));
    const float content = show_central_panel(app, palette, central_height);
    ImGui::PopItemFlag();
    ImGui::End();

    // Fit the window's height to the content (within what the monitor's work area leaves), and
    // widen a window narrower than the top bar needs in this language, so that every control
    // stands at its place.
    const float wanted =
        wanted_window_height(content, screen - central_height, runner.max_inner_height());
    const float width = std::max(viewport->Size.x,
                                 std::ceil(toolbar_window_width(text_table(app.selected_language))));
    const bool due = window_resize_due(wanted, screen, app.last_window_height);
    if (due || width > viewport->Size.x) {
        runner.request_inner_size(width, due ? wanted : screen);
    } else if (std::fabs(wanted - screen) > 8.0f) {
        // A resize waits for a second frame that wants the same height: make sure one comes
        // even when no input follows.
        runner.request_repaint();
    }
    app.last_window_height = wanted;
}

}  // namespace tessar::app
