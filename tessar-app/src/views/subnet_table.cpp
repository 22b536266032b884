#include "views/subnet_table.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include <imgui_internal.h>

#include "model/languages.hpp"
#include "views/ui.hpp"
#include "views/click_area.hpp"

namespace tessar::app {

namespace {

constexpr float table_text_size = 12.0f;

constexpr std::array<TableColumn, 6> ipv4_columns{{
    {col_index, 40.0f, false},
    {col_network, 140.0f, true},
    {col_first_host, 120.0f, true},
    {col_last_host, 120.0f, true},
    {col_broadcast, 120.0f, true},
    {col_hosts, 80.0f, false},
}};
constexpr std::array<TableColumn, 5> ipv6_columns{{
    {col_index, 40.0f, false},
    {col_network, 200.0f, true},
    {col_first_host, 200.0f, true},
    {col_last_host, 200.0f, true},
    {col_hosts, 80.0f, false},
}};

ImFont* family_font(FontFamily family) {
    ImFont* f = font(family);
    return f != nullptr ? f : ImGui::GetFont();
}

// Paints `text` centred in the cell [at, at + (width, 24)].
void paint_centred(ImVec2 at, float width, std::string_view text, ImFont* f, ImU32 colour) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 size = f->CalcTextSizeA(table_text_size, FLT_MAX, 0.0f, begin, end);
    const ImVec2 pos(std::floor(at.x + (width - size.x) * 0.5f),
                     std::floor(at.y + (table_cell_height - size.y) * 0.5f));
    ImGui::GetWindowDrawList()->AddText(f, table_text_size, pos, colour, begin, end);
}

}  // namespace

std::span<const TableColumn> subnet_table_columns(bool ipv4) {
    if (ipv4) return ipv4_columns;
    return ipv6_columns;
}

std::vector<std::string> subnet_row_texts(const Network& block, std::size_t index, bool ipv4,
                                          const TextTable& texts) {
    std::vector<std::string> row;
    row.reserve(ipv4 ? ipv4_columns.size() : ipv6_columns.size());
    row.push_back(std::to_string(index + 1));
    row.push_back(network_to_string(block));
    row.push_back(first_host_text(block));
    row.push_back(last_host_text(block));
    if (ipv4) row.push_back(broadcast_text(block).value_or(std::string(texts[not_available])));
    row.push_back(usable_hosts_text(block));
    return row;
}

std::optional<Rgba> subnet_row_background(std::size_t index,
                                          const std::optional<std::size_t>& selection,
                                          const Palette& palette) {
    // The translucent selection is painted as the colour it gives over the card.
    if (selection == index) return composite_over(palette.row_selected, palette.card_fill);
    if (index % 2 == 1) return palette.row_stripe;
    return std::nullopt;
}

RowWindow visible_rows(float top, float bottom, float pitch, std::size_t rows) {
    if (rows == 0 || !(pitch > 0.0f)) return {};
    const double first = std::max(0.0, std::floor(static_cast<double>(top) / pitch));
    const double last = std::max(0.0, std::ceil(static_cast<double>(bottom) / pitch) + 1.0);
    RowWindow window{static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
    if (window.last > rows) {
        // Near the end, keep the window's length and move it back so that it ends at the last row.
        const std::size_t length = window.last - std::min(window.first, window.last);
        window.last = rows;
        window.first = rows > length ? rows - length : 0;
    }
    window.first = std::min(window.first, window.last);
    return window;
}

void subnet_table_header_cell(ImVec2 at, Rgba colour, std::string_view caption, float width) {
    if (width <= 0.0f) return;
    paint_centred(at, width, caption, family_font(FontFamily::Proportional), to_imgui(colour));
}

void subnet_table_header(const Palette& palette, bool ipv4, const TextTable& texts) {
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float x = origin.x;
    for (const TableColumn& column : subnet_table_columns(ipv4)) {
        subnet_table_header_cell(ImVec2(x, origin.y), palette.heading_text, texts[column.caption],
                                 column.width);
        x += std::max(column.width, 0.0f);
    }
    ImGui::Dummy(ImVec2(x - origin.x, table_cell_height));
}

void subnet_table_cell(ImVec2 at, const Palette& palette, const std::string& text, float width,
                       bool monospace, std::string_view copy_label) {
    if (width <= 0.0f) return;
    ImGuiContext& g = *GImGui;
    const ImRect bb(at, ImVec2(at.x + width, at.y + table_cell_height));
    // An item of its own (not a navigation stop) so that the copy menu has something to hang on
    // and the test driver sees the cell's text.
    const ImGuiID id = ImGui::GetID("cell");
    if (ImGui::ItemAdd(bb, id, nullptr, ImGuiItemFlags_NoNav)) {
        IMGUI_TEST_ENGINE_ITEM_INFO(id, text.c_str(), g.LastItemData.StatusFlags);
        paint_centred(at, width, text,
                      family_font(monospace ? FontFamily::Monospace : FontFamily::Proportional),
                      to_imgui(palette.value_text));
    }
    copy_menu("copy", copy_label, text);
}

void subnet_table_row(const Palette& palette, const Network& block, std::size_t index,
                      std::optional<std::size_t>& selection, bool ipv4, const TextTable& texts) {
    const int id_index = static_cast<int>(index);
    const ImGuiID row_id = ImGui::GetID(id_index);
    ImGui::PushID(id_index);

    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 0.0f);
    ImGui::Dummy(ImVec2(width, table_row_height));
    if (const std::optional<Rgba> fill = subnet_row_background(index, selection, palette)) {
        ImGui::GetWindowDrawList()->AddRectFilled(
            origin, ImVec2(origin.x + width, origin.y + table_row_height), to_imgui(*fill));
    }

    // The cells sit in the middle of the row's band.
    const float cell_top = origin.y + (table_row_height - table_cell_height) * 0.5f;
    const std::vector<std::string> cells = subnet_row_texts(block, index, ipv4, texts);
    const std::span<const TableColumn> columns = subnet_table_columns(ipv4);
    float x = origin.x;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        ImGui::PushID(static_cast<int>(c));
        subnet_table_cell(ImVec2(x, cell_top), palette, cells[c], columns[c].width,
                          columns[c].monospace, texts[copy]);
        ImGui::PopID();
        x += std::max(columns[c].width, 0.0f);
    }
    ImGui::PopID();

    const ImRect area(ImVec2(origin.x, cell_top), ImVec2(x, cell_top + table_cell_height));
    if (click_area(row_id, area, "subnet_row")) selection = index;
}

void subnet_table_card(const Palette& palette, std::span<const Network> blocks,
                       std::optional<std::size_t>& selection, bool ipv4, const TextTable& texts) {
    if (blocks.empty()) return;
    begin_card("subnet_table", palette);
    card_title(fill_placeholders(texts[subnets_total], std::to_string(blocks.size())), palette);

    subnet_table_header(palette, ipv4, texts);
    vspace(1.0f);
    const ImVec2 rule = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddLine(rule, ImVec2(rule.x + ImGui::GetContentRegionAvail().x, rule.y),
                                        to_imgui(palette.card_border), 1.0f);
    vspace(1.0f);

    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    const float pitch = table_row_height + spacing;
    const float content_height =
        std::max(0.0f, static_cast<float>(blocks.size()) * pitch - spacing);
    ImGui::BeginChild("body", ImVec2(0.0f, std::min(table_body_max_height, content_height)),
                      ImGuiChildFlags_None, ImGuiWindowFlags_None);
    const float top = ImGui::GetScrollY();
    const RowWindow rows = visible_rows(top, top + ImGui::GetWindowHeight(), pitch, blocks.size());
    ImGui::PushID("subnet_row");
    ImGui::SetCursorPosY(static_cast<float>(rows.first) * pitch);
    for (std::size_t i = rows.first; i < rows.last; ++i) {
        subnet_table_row(palette, blocks[i], i, selection, ipv4, texts);
    }
    ImGui::PopID();
    if (rows.last < blocks.size()) {
        // The rows below the window still count towards the scroll height.
        ImGui::SetCursorPosY(content_height);
        ImGui::Dummy(ImVec2(0.0f, 0.0f));
    }
    ImGui::EndChild();
    end_card();
}

}  // namespace tessar::app
