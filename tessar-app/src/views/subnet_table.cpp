#include "views/subnet_table.hpp"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <imgui_internal.h>

#include "model/languages.hpp"
#include "views/ui.hpp"
#include "views/click_area.hpp"

namespace tessar::app {

namespace {

constexpr float table_text_size = text_label;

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

// Paints `text` centred in the cell [at, at + (width, 24)].
void paint_centred(ImVec2 at, float width, std::string_view text, FontFamily family, ImU32 colour) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const ImVec2 size = text_size(text, table_text_size, family);
    const ImVec2 pos(std::floor(at.x + (width - size.x) * 0.5f),
                     std::floor(at.y + (table_cell_height - size.y) * 0.5f));
    ImGui::GetWindowDrawList()->AddText(font(family), table_text_size, pos, colour, begin, end);
}

}  // namespace

namespace {

// The columns' widths for the whole list, measured from its longest texts when the list or the
// language changes and kept in the card's storage until then, so that no column moves while the
// list scrolls.
std::vector<float> list_column_widths(std::span<const Network> blocks, bool ipv4, const TextTable& texts) {
    // The list is told by where it lies, its size and its end blocks: every edit changes its size,
    // and a rebuild or an undo its storage or its ends.
    std::string list = std::to_string(reinterpret_cast<std::uintptr_t>(blocks.data())) + '|' +
                       std::to_string(reinterpret_cast<std::uintptr_t>(&texts)) + '|' +
                       std::to_string(blocks.size()) + (ipv4 ? "|4|" : "|6|");
    if (!blocks.empty()) {
        format_network(list, blocks.front());
        list += '|';
        format_network(list, blocks.back());
    }
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID list_id = ImGui::GetID("list");
    const int list_key = static_cast<int>(ImHashStr(list.c_str()));
    const std::size_t columns = subnet_table_columns(ipv4).size();
    std::vector<float> widths(columns);
    if (storage->GetBool(ImGui::GetID("measured"), false) && storage->GetInt(list_id, 0) == list_key) {
        for (std::size_t c = 0; c < columns; ++c) widths[c] = storage->GetFloat(ImGui::GetID(static_cast<int>(c)));
        return widths;
    }
    const std::vector<std::string> longest = longest_subnet_row_texts(blocks, ipv4, subnet_table_row_form(texts));
    widths = subnet_column_widths(ipv4, texts, std::span(&longest, 1));
    storage->SetBool(ImGui::GetID("measured"), true);
    storage->SetInt(list_id, list_key);
    for (std::size_t c = 0; c < columns; ++c) storage->SetFloat(ImGui::GetID(static_cast<int>(c)), widths[c]);
    return widths;
}

}  // namespace

std::span<const TableColumn> subnet_table_columns(bool ipv4) {
    if (ipv4) return ipv4_columns;
    return ipv6_columns;
}

std::vector<float> subnet_column_widths(bool ipv4, const TextTable& texts,
                                        std::span<const std::vector<std::string>> rows) {
    constexpr float least_margin = 4.0f;
    constexpr float margin = 8.0f;
    const std::span<const TableColumn> columns = subnet_table_columns(ipv4);
    std::vector<float> widths;
    widths.reserve(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const TableColumn& column = columns[c];
        const FontFamily family = column.monospace ? FontFamily::Monospace : FontFamily::Proportional;
        float needed = text_width(texts[column.caption], table_text_size, FontFamily::Proportional);
        for (const std::vector<std::string>& row : rows) {
            if (c < row.size()) needed = std::max(needed, text_width(row[c], table_text_size, family));
        }
        const bool fits = needed + 2.0f * least_margin <= column.width;
        widths.push_back(fits ? column.width : std::max(column.width, std::ceil(needed) + 2.0f * margin));
    }
    return widths;
}

SubnetRowForm subnet_table_row_form(const TextTable& texts) { return {texts[not_available], true}; }

std::optional<Rgba> subnet_row_background(std::size_t index,
                                          const std::optional<std::size_t>& selection,
                                          const Palette& palette) {
    // The translucent selection is painted as the colour it gives over the card.
    if (selection == index) return composite_over(palette.row_selected, palette.card_fill);
    if (index % 2 == 1) return palette.row_stripe;
    return std::nullopt;
}

void subnet_table_header_cell(ImVec2 at, Rgba colour, std::string_view caption, float width) {
    if (width <= 0.0f) return;
    paint_centred(at, width, caption, FontFamily::Proportional, to_imgui(colour));
}

void subnet_table_header(ImVec2 at, const Palette& palette, bool ipv4, std::span<const float> widths,
                         const TextTable& texts) {
    const std::span<const TableColumn> columns = subnet_table_columns(ipv4);
    float x = at.x;
    for (std::size_t c = 0; c < columns.size() && c < widths.size(); ++c) {
        subnet_table_header_cell(ImVec2(x, at.y), palette.heading_text, texts[columns[c].caption],
                                 widths[c]);
        x += std::max(widths[c], 0.0f);
    }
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
                      monospace ? FontFamily::Monospace : FontFamily::Proportional,
                      to_imgui(palette.value_text));
    }
    copy_menu("copy", copy_label, text);
}

void subnet_table_row(const Palette& palette, std::span<const std::string> cells, std::size_t index,
                      std::optional<std::size_t>& selection, bool ipv4, std::span<const float> widths,
                      const TextTable& texts) {
    const int id_index = static_cast<int>(index);
    const ImGuiID row_id = ImGui::GetID(id_index);
    ImGui::PushID(id_index);

    const ImVec2 origin = ImGui::GetCursorScreenPos();
    float table_width = 0.0f;
    for (const float w : widths) table_width += std::max(w, 0.0f);
    const float width = std::max({ImGui::GetContentRegionAvail().x, table_width, 0.0f});
    ImGui::Dummy(ImVec2(width, table_row_height));
    if (const std::optional<Rgba> fill = subnet_row_background(index, selection, palette)) {
        ImGui::GetWindowDrawList()->AddRectFilled(
            origin, ImVec2(origin.x + width, origin.y + table_row_height), to_imgui(*fill));
    }

    // The cells sit in the middle of the row's band.
    const float cell_top = origin.y + (table_row_height - table_cell_height) * 0.5f;
    const std::span<const TableColumn> columns = subnet_table_columns(ipv4);
    float x = origin.x;
    for (std::size_t c = 0; c < columns.size() && c < cells.size() && c < widths.size(); ++c) {
        ImGui::PushID(static_cast<int>(c));
        subnet_table_cell(ImVec2(x, cell_top), palette, cells[c], widths[c], columns[c].monospace,
                          texts[copy]);
        ImGui::PopID();
        x += std::max(widths[c], 0.0f);
    }
    ImGui::PopID();

    const ImRect area(ImVec2(origin.x, cell_top), ImVec2(x, cell_top + table_cell_height));
    if (click_area(row_id, area, "subnet_row")) selection = index;
    // The focus outline lines the row's band: the body clips anything outside it.
    ImGui::RenderNavCursor(ImRect(origin, ImVec2(origin.x + width, origin.y + table_row_height)),
                           row_id, ImGuiNavRenderCursorFlags_Compact);
}

void subnet_table_card(const Palette& palette, std::span<const Network> blocks,
                       std::optional<std::size_t>& selection, bool ipv4, const TextTable& texts) {
    if (blocks.empty()) return;
    begin_card("subnet_table", palette);
    card_title(fill_placeholders(texts[subnets_total], std::to_string(blocks.size())), palette);

    // The header's place; its captions are painted after the body, which knows the columns'
    // widths and how far the table is scrolled sideways.
    const ImVec2 header = ImGui::GetCursorScreenPos();
    const float card_width = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(card_width, table_cell_height));
    vspace(1.0f);
    const ImVec2 rule = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddLine(rule, ImVec2(rule.x + card_width, rule.y),
                                        to_imgui(palette.card_border), 1.0f);
    vspace(1.0f);

    const ImGuiStyle& style = ImGui::GetStyle();
    const float spacing = style.ItemSpacing.y;
    const float pitch = table_row_height + spacing;
    const float content_height =
        std::max(0.0f, static_cast<float>(blocks.size()) * pitch - spacing);
    const float body_height = std::min(table_body_max_height, content_height);
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImGuiID wide_id = ImGui::GetID("wide");
    // Whether the table was wider than the body in the last frame: the horizontal scroll bar then
    // takes its height under the rows.
    const bool wide = storage->GetBool(wide_id, false);
    // Flattened: the arrows move from the card's neighbours straight to the rows and between them,
    // and the body scrolls to the row they reach.
    ImGui::BeginChild("body", ImVec2(0.0f, body_height + (wide ? style.ScrollbarSize : 0.0f)),
                      ImGuiChildFlags_NavFlattened, ImGuiWindowFlags_HorizontalScrollbar);
    const float top = ImGui::GetScrollY();
    const RowWindow rows =
        visible_rows(top, top + ImGui::GetWindowHeight(), pitch, blocks.size());
    const SubnetRowForm form = subnet_table_row_form(texts);
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.last - rows.first);
    for (std::size_t i = rows.first; i < rows.last; ++i) cells.push_back(subnet_row_texts(blocks[i], i, ipv4, form));
    const std::vector<float> widths = list_column_widths(blocks, ipv4, texts);
    float table_width = 0.0f;
    for (const float w : widths) table_width += w;

    ImGui::PushID("subnet_row");
    ImGui::SetCursorPosY(static_cast<float>(rows.first) * pitch);
    for (std::size_t i = rows.first; i < rows.last; ++i) {
        subnet_table_row(palette, cells[i - rows.first], i, selection, ipv4, widths, texts);
    }
    ImGui::PopID();
    if (rows.last < blocks.size()) {
        // The rows below the window still count towards the scroll height.
        ImGui::SetCursorPosY(content_height);
        ImGui::Dummy(ImVec2(0.0f, 0.0f));
    }
    const float scroll_x = ImGui::GetScrollX();
    const float inner_width = ImGui::GetCurrentWindow()->InnerRect.GetWidth();
    ImGui::EndChild();
    storage->SetBool(wide_id, table_width > inner_width + 0.5f);

    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PushClipRect(header, ImVec2(header.x + card_width, header.y + table_cell_height), true);
    subnet_table_header(ImVec2(header.x - scroll_x, header.y), palette, ipv4, widths, texts);
    draw->PopClipRect();
    end_card();
}

}  // namespace tessar::app
