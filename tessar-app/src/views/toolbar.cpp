#include "views/toolbar.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include <imgui.h>
#include <imgui_internal.h>

#include "views/click_area.hpp"
#include "views/ui.hpp"

namespace tessar::app {

std::vector<float> segment_widths(std::span<const std::string_view> labels) {
    std::vector<float> widths;
    widths.reserve(labels.size());
    for (std::string_view text : labels) widths.push_back(text_width(text, segment_text_size) + 24.0f);
    return widths;
}

float segment_track_width(std::span<const float> widths) {
    if (widths.empty()) return 0.0f;
    return std::accumulate(widths.begin(), widths.end(), 0.0f) +
           static_cast<float>(widths.size() - 1);
}

std::optional<std::size_t> segmented_control(const Palette& palette,
                                             std::optional<std::size_t> selected,
                                             std::span<const std::string_view> labels,
                                             std::span<const bool> disabled) {
    // The first label names the control, so that two controls never share segment ids.
    ImGui::PushID(labels.empty() ? "" : labels.front().data(),
                  labels.empty() ? nullptr : labels.front().data() + labels.front().size());
    ImGuiStyle& style = ImGui::GetStyle();
    const float saved_spacing = style.ItemSpacing.x;
    style.ItemSpacing.x = 1.0f;

    const std::vector<float> widths = segment_widths(labels);
    const float track_width = segment_track_width(widths);
    const ImVec2 top_left = ImGui::GetCursorScreenPos();
    const ImRect track(top_left, ImVec2(top_left.x + track_width, top_left.y + segment_height));

    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(track.Min, track.Max, to_imgui(palette.card_border), 8.0f);

    ImFont* text_font = font(FontFamily::Proportional);
    std::optional<std::size_t> clicked;
    std::vector<std::pair<ImGuiID, ImRect>> segments;  // for the focus outline, drawn last
    segments.reserve(labels.size());
    float x = track.Min.x;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ImVec2 min(x, track.Min.y);
        const ImVec2 max(x + widths[i], track.Max.y);
        ImGui::PushID(static_cast<int>(i));
        const std::string id(labels[i]);
        const ImGuiID segment_id = ImGui::GetID(id.c_str());
        // Reached with the arrows, pressed with Space or Return as with a click.
        const bool pressed = click_area(segment_id, ImRect(min, max), id.c_str());
        const bool hovered = ImGui::IsItemHovered();
        ImGui::PopID();
        segments.emplace_back(segment_id, ImRect(min, max));

        const bool enabled = !disabled[i];
        const bool was_selected = selected && *selected == i;  // colours follow the value before the click
        if (pressed && enabled) clicked = i;

        std::optional<Rgba> fill;
        Rgba text;
        if (!enabled) {
            text = palette.disabled_text;
        } else if (was_selected) {
            fill = palette.accent;
            text = rgb(0xffffff);
        } else if (hovered) {
            fill = palette.hover_fill;
            text = palette.value_text;
        } else {
            text = palette.label_text;
        }
        if (fill) draw->AddRectFilled(min, max, to_imgui(*fill), 8.0f);

        const std::string_view label_text = labels[i];
        const ImVec2 size = text_size(label_text, segment_text_size);
        const ImVec2 pos(min.x + (widths[i] - size.x) * 0.5f,
                         track.Min.y + (segment_height - size.y) * 0.5f);
        draw->AddText(text_font, segment_text_size, pos, to_imgui(text), label_text.data(),
                      label_text.data() + label_text.size());
        x += widths[i] + 1.0f;
    }
    // Around the segment that has the keyboard, over its neighbours' fills.
    for (const auto& [segment_id, rect] : segments) ImGui::RenderNavCursor(rect, segment_id);
    // The control as one item of the layout, exactly the track's size.
    ImGui::SetCursorScreenPos(top_left);
    ImGui::Dummy(track.GetSize());
    style.ItemSpacing.x = saved_spacing;
    ImGui::PopID();
    return clicked;
}

void language_menu(UiLanguage& selected) {
    // The native names are literals, so their data is zero-terminated.
    for (const LanguageInfo& info : ui_languages) {
        const bool is_current = info.language == selected;
        ImGui::PushID(static_cast<int>(info.language));
        if (ImGui::Selectable(info.native_name.data(), is_current)) {
            selected = info.language;
        }
        if (is_current) ImGui::SetItemDefaultFocus();
        ImGui::PopID();
    }
}

namespace {

constexpr float first_control = 8.0f;    // the IP-version control from the content's left edge
constexpr float control_gap = 12.0f;     // between the IP-version and the mode control
constexpr float theme_right = 154.0f;    // the theme control's right edge from the right edge
constexpr float language_area = 142.0f;  // the language box's area, ending 4 px from the right
constexpr float language_box_width = 132.0f;

struct ControlWidths {
    float ip_version, mode, theme;
};

ControlWidths control_widths(const TextTable& texts) {
    const std::array<std::string_view, 2> ip{texts[segment_ipv4], texts[segment_ipv6]};
    const std::array<std::string_view, 4> modes{texts[mode_calculator], texts[mode_vlsm],
                                                texts[mode_supernet], texts[mode_overlap]};
    const std::array<std::string_view, 2> themes{texts[theme_light], texts[theme_dark]};
    return {segment_track_width(segment_widths(ip)), segment_track_width(segment_widths(modes)),
            segment_track_width(segment_widths(themes))};
}

}  // namespace

ToolbarLayout toolbar_layout(const TextTable& texts, float left, float right) {
    const ControlWidths w = control_widths(texts);
    ToolbarLayout layout;
    layout.ip_version = left + first_control;
    layout.mode = layout.ip_version + w.ip_version + control_gap;
    const float mode_end = layout.mode + w.mode;
    layout.theme = std::max(right - theme_right - w.theme, mode_end + control_gap);
    layout.language = std::max(right - language_area, layout.theme + w.theme + control_gap);
    return layout;
}

float toolbar_window_width(const TextTable& texts) {
    const ControlWidths w = control_widths(texts);
    return bar_margin.x + first_control + w.ip_version + control_gap + w.mode + control_gap +
           w.theme + theme_right + bar_margin.x;
}

namespace {

// Places the cursor for a segmented control standing at `x`, centred on the bar's middle `cy`.
void place_segments(float x, float cy) { ImGui::SetCursorScreenPos(ImVec2(x, cy - segment_height * 0.5f)); }

// The left group: the IP version and the mode, each with the choice disabled that the other's
// value rules out (IPv6 in the VLSM mode, VLSM with IPv6).
void version_and_mode_controls(IpVersion& ip_version, CalcMode& mode, const ToolbarLayout& layout, float cy,
                               const Palette& palette, const TextTable& texts) {
    const bool vlsm_mode = mode == CalcMode::Vlsm;
    place_segments(layout.ip_version, cy);
    const std::array<SegmentOption<IpVersion>, 2> ip_options{{
        {IpVersion::V4, texts[segment_ipv4]},
        {IpVersion::V6, texts[segment_ipv6]},
    }};
    const IpVersion v6_disabled[] = {IpVersion::V6};
    segmented_control(palette, ip_version, ip_options,
                      vlsm_mode ? std::span<const IpVersion>(v6_disabled)
                                : std::span<const IpVersion>());

    // VLSM is disabled as soon as IPv6 is chosen, this frame included.
    place_segments(layout.mode, cy);
    const std::array<SegmentOption<CalcMode>, 4> mode_options{{
        {CalcMode::Calculator, texts[mode_calculator]},
        {CalcMode::Vlsm, texts[mode_vlsm]},
        {CalcMode::Supernet, texts[mode_supernet]},
        {CalcMode::Overlap, texts[mode_overlap]},
    }};
    const CalcMode vlsm_disabled[] = {CalcMode::Vlsm};
    segmented_control(palette, mode, mode_options,
                      ip_version == IpVersion::V6 ? std::span<const CalcMode>(vlsm_disabled)
                                                  : std::span<const CalcMode>());
}

// The language combo box at `x`, centred on the bar's middle `cy`, with its menu when open.
void language_box(UiLanguage& language, float x, float cy) {
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8.0f, 6.0f));
    ImGui::PushFont(font(FontFamily::Proportional), text_button);
    const float combo_height = ImGui::GetFrameHeight();
    const ImVec2 combo_min(x, cy - combo_height * 0.5f);
    ImGui::SetCursorScreenPos(combo_min);
    ImGui::SetNextItemWidth(language_box_width);
    ImDrawList* bar_draw = ImGui::GetWindowDrawList();
    {
        // The box's own outline is painted below: the outline colour of the style is the
        // popup's, which the combo box begins inside this call.
        const WidgetColours widget(false);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
        const bool open = ImGui::BeginCombo("##lang", language_native_name(language).data());
        ImGui::PopStyleVar();
        if (open) {
            popup_shadow();
            language_menu(language);
            ImGui::EndCombo();
        }
    }
    bar_draw->AddRect(combo_min, ImVec2(combo_min.x + language_box_width, combo_min.y + combo_height),
                      widget_outline_colour(), ImGui::GetStyle().FrameRounding, 0,
                      ImGui::GetStyle().FrameBorderSize);
    ImGui::PopFont();
    ImGui::PopStyleVar();
}

void theme_control(bool& dark_theme, float x, float cy, const Palette& palette, const TextTable& texts) {
    place_segments(x, cy);
    const std::array<SegmentOption<bool>, 2> theme_options{{
        {false, texts[theme_light]},
        {true, texts[theme_dark]},
    }};
    segmented_control(palette, dark_theme, theme_options, std::span<const bool>());
}

}  // namespace

void show_toolbar(IpVersion& ip_version, CalcMode& mode, bool& dark_theme, UiLanguage& language,
                  const Palette& palette) {
    const TextTable& texts = text_table(language);

    const ImVec2 content_min = ImGui::GetCursorScreenPos();
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const float cy = content_min.y + available.y * 0.5f;
    const ToolbarLayout layout = toolbar_layout(texts, content_min.x, content_min.x + available.x);

    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4.0f, ImGui::GetStyle().ItemSpacing.y));
    // Drawn in this order, which Tab follows: the language box before the theme control.
    version_and_mode_controls(ip_version, mode, layout, cy, palette, texts);
    language_box(language, layout.language, cy);
    theme_control(dark_theme, layout.theme, cy, palette, texts);
    ImGui::PopStyleVar();
}

void show_toolbar(App& app, const Palette& palette) {
    const UiLanguage before = app.selected_language;
    show_toolbar(app.selected_ip_version, app.selected_mode, app.dark_theme, app.selected_language, palette);
    if (app.selected_language != before) language_changed(app);
}

}  // namespace tessar::app
