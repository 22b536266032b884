#include "views/supernet_panel.hpp"

#include <algorithm>

#include <imgui.h>
#include <misc/cpp/imgui_stdlib.h>

#include "views/calculator_view.hpp"
#include "model/languages.hpp"
#include "views/ui.hpp"
#include "model/export.hpp"
#include "model/load_file.hpp"
#include "views/header_row.hpp"
#include "views/result_tables.hpp"

namespace tessar::app {

namespace {

constexpr std::size_t min_field_rows = 6;
constexpr float field_label_size = 12.0f;
constexpr float verdict_size = 12.0f;

constexpr std::string_view ipv4_hint = "192.168.0.0/24\n192.168.1.0/24";
constexpr std::string_view ipv6_hint = "2001:db8::/32\n2001:db8:1::/48";

// The multi-line field; the hint stands where the first line of text would.
void network_list_field(const char* id, std::string& text, std::string_view hint) {
    ImFont* mono = font(FontFamily::Monospace);
    ImGui::PushFont(mono, text_monospace);
    const ImGuiStyle& style = ImGui::GetStyle();
    // The field pads its text on both sides and keeps one more padding under the last line, so
    // that many rows fit without a scroll bar.
    const float height = static_cast<float>(network_field_rows(text)) * ImGui::GetTextLineHeight() +
                         style.FramePadding.y * 3.0f;
    ImGui::InputTextMultiline(id, &text, ImVec2(-FLT_MIN, height));
    if (text.empty() && !ImGui::IsItemActive() && !hint.empty()) {
        const ImVec2 min = ImGui::GetItemRectMin();
        ImGui::GetWindowDrawList()->AddText(
            mono, text_monospace, ImVec2(min.x + style.FramePadding.x, min.y + style.FramePadding.y),
            ImGui::GetColorU32(ImGuiCol_TextDisabled), hint.data(), hint.data() + hint.size());
    }
    ImGui::PopFont();
}

}  // namespace

std::vector<std::string_view> network_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trim_whitespace(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool recompute_supernet(const std::string& text, std::optional<SummaryResult>& result,
                        std::optional<std::string>& error, std::string& key, const TextTable& texts) {
    if (text == key) return false;
    key = text;
    result.reset();
    error.reset();

    const std::vector<std::string_view> lines = network_lines(text);
    if (lines.empty()) return true;
    std::expected<std::vector<Network>, std::string> networks = parse_network_lines(lines, texts);
    if (!networks) {
        error = std::move(networks.error());
    } else {
        result = summarise_networks(*networks);
    }
    return true;
}

std::expected<std::vector<Network>, std::string> parse_network_lines(std::span<const std::string_view> lines,
                                                                     const TextTable& texts) {
    std::vector<Network> networks;
    networks.reserve(lines.size());
    for (const std::string_view line : lines) {
        const std::expected<Network, ParseError> parsed = parse_network(line);
        if (!parsed) {
            return std::unexpected(fill_placeholders(texts[err_invalid_network_line], line,
                                                     parse_error_text(parsed.error(), texts)));
        }
        networks.push_back(*parsed);
    }
    return networks;
}

TextSlot summary_verdict(const SummaryResult& result) {
    return result.routes.size() == 1 ? summarised_ok : not_single_route;
}

std::size_t network_field_rows(std::string_view text) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    return std::max(min_field_rows, lines);
}

void network_list_card(const char* id, const Palette& palette, TextSlot title, std::string& text,
                       std::string_view hint, const TextTable& texts) {
    begin_card(id, palette);
    header_row("header", texts[title], text_heading, palette.heading_text,
               [&] { load_file_button(texts, text); });
    vspace(4.0f);
    label(texts[enter_networks_per_line], field_label_size, palette.label_text);
    vspace(4.0f);
    network_list_field("##networks", text, hint);
    end_card();
}

void supernet_input_card(const Palette& palette, std::string& text, bool ipv6, const TextTable& texts) {
    network_list_card("supernet_input", palette, route_summarisation, text, ipv6 ? ipv6_hint : ipv4_hint,
                      texts);
}

void summary_card(const Palette& palette, const SummaryResult& result, const TextTable& texts) {
    begin_card("summary_card", palette);
    header_row("header", texts[summary_routes], text_body, palette.heading_text,
               [&] { export_summary_routes(texts, result); });
    vspace(4.0f);
    summary_routes_table(texts, palette, result);
    vspace(8.0f);
    const TextSlot verdict = summary_verdict(result);
    label(texts[verdict], verdict_size, verdict == summarised_ok ? palette.success : palette.warning);
    end_card();
}

void show_supernet_panel(const Palette& palette, std::string& text, std::optional<SummaryResult>& result,
                         std::optional<std::string>& error, std::string& key, bool ipv6,
                         const TextTable& texts) {
    supernet_input_card(palette, text, ipv6, texts);
    recompute_supernet(text, result, error, key, texts);
    vspace(8.0f);
    if (error) {
        calc_error_label(*error, palette);
        vspace(4.0f);
    }
    if (result) summary_card(palette, *result, texts);
}

}  // namespace tessar::app
