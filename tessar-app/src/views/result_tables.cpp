#include "views/result_tables.hpp"

#include <algorithm>
#include <span>
#include <string_view>

#include <imgui.h>
#include <imgui_internal.h>

#include "model/table_rows.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

constexpr float caption_size = text_small;
constexpr float cell_size = text_label;

struct ResultColumn {
    TextSlot caption;
    float min_width;
};

constexpr std::array<ResultColumn, 6> allocation_columns{{
    {col_name, 100.0f},
    {col_required, 60.0f},
    {col_network, 140.0f},
    {col_prefix, 40.0f},
    {col_usable, 60.0f},
    {col_waste, 60.0f},
}};

constexpr std::array<ResultColumn, 3> route_columns{{
    {col_index, 50.0f},
    {col_summary_route, 180.0f},
    {col_total_addresses, 100.0f},
}};

// The height left below the cursor on the first page of the window that scrolls it: the cards in
// between grow with their content, so only that window has a bottom, and their own bottom margins
// come off it. Measured as if it were not scrolled, so the table keeps its height while the page
// scrolls.
float space_left_on_page() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    float margins = 0.0f;
    while (window->ParentWindow != nullptr && (window->Flags & ImGuiWindowFlags_ChildWindow) != 0 &&
           (window->ChildFlags & ImGuiChildFlags_AutoResizeY) != 0) {
        margins += window->WindowPadding.y + window->WindowBorderSize;
        window = window->ParentWindow;
    }
    const float cursor_unscrolled = ImGui::GetCursorScreenPos().y + window->Scroll.y;
    return window->InnerRect.Max.y - window->WindowPadding.y - margins - cursor_unscrolled;
}

// Moves the cursor down so that a line of text of `size` sits in the middle of the 24 px row.
void centre_in_row(float size) {
    const float offset = (result_row_height - size) * 0.5f - ImGui::GetStyle().CellPadding.y;
    if (offset > 0.0f) ImGui::SetCursorPosY(ImGui::GetCursorPosY() + offset);
}

void cell(std::string_view text, Rgba colour, FontFamily family) {
    ImGui::TableNextColumn();
    centre_in_row(cell_size);
    label(text, cell_size, colour, family);
}

// The caption row: a plain row, so that its width counts towards the automatic column width
// (the table's own header rows only measure its own header widget), and without the header
// fill. The column's minimum width is claimed here as content.
void caption_row(std::span<const ResultColumn> columns, const TextTable& texts, const Palette& palette) {
    ImGui::TableNextRow(ImGuiTableRowFlags_None, result_row_height);
    for (const ResultColumn& column : columns) {
        ImGui::TableNextColumn();
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        const float left = ImGui::GetCursorScreenPos().x;
        centre_in_row(caption_size);
        label(texts[column.caption], caption_size, palette.label_text);
        window->DC.CursorMaxPos.x = std::max(window->DC.CursorMaxPos.x, left + column.min_width);
    }
}

// One table of the family: settings, captions, then the rows that are in view, each filled by
// `row(index)`. Dear ImGui stripes the second body row first; the stripes are painted here
// instead, from the first body row on, in the toolkit's faint background.
//
// Each column keeps its own clipping rectangle: a table-wide "no clip" puts every column in one
// draw channel, which the frozen caption row cannot share, and a scrolled body then shows only its
// first column. The columns fit their widest text, so nothing of a cell is cut.
template <typename RowCells>
void result_table(const char* id, std::span<const ResultColumn> columns, std::size_t rows,
                  const TextTable& texts, const Palette& palette, RowCells&& row) {
    ImGuiTableFlags flags = ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoSavedSettings;
    ImVec2 outer(0.0f, 0.0f);
    const ImGuiStyle& style = ImGui::GetStyle();
    // What the columns took in the last frame: a table wider than the card scrolls sideways, so
    // that no column is narrowed below its content.
    const ImGuiTable* last = ImGui::TableFindByID(ImGui::GetID(id));
    const bool wide = last != nullptr && last->ColumnsAutoFitWidth > ImGui::GetContentRegionAvail().x;
    const float side_bar = wide ? style.ScrollbarSize : 0.0f;
    const std::optional<float> scroll =
        result_body_scroll_height(rows, space_left_on_page() - result_row_height - side_bar);
    if (scroll) {
        flags |= ImGuiTableFlags_ScrollY;
        // A scrolling table cannot fit its width to the columns itself: take last frame's fit.
        if (last != nullptr && !wide) outer.x = last->ColumnsAutoFitWidth + style.ScrollbarSize;
        outer.y = result_row_height + *scroll + side_bar;
    } else if (wide) {
        outer.y = static_cast<float>(rows + 1) * result_row_height + side_bar;
    } else {
        flags |= ImGuiTableFlags_NoHostExtendX;
    }
    if (wide) flags |= ImGuiTableFlags_ScrollX;
    if (!ImGui::BeginTable(id, static_cast<int>(columns.size()), flags, outer)) return;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Unnamed: the captions are drawn by caption_row, not by the table's header widget.
        ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed | ImGuiTableColumnFlags_NoClip);
    }
    ImGui::TableSetupScrollFreeze(0, 1);
    caption_row(columns, texts, palette);

    const ImU32 stripe = ImGui::GetColorU32(ImGuiCol_TableRowBgAlt);
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(std::min<std::size_t>(rows, INT32_MAX)), result_row_height);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            ImGui::TableNextRow(ImGuiTableRowFlags_None, result_row_height);
            if (i % 2 == 0) ImGui::TableSetBgColor(ImGuiTableBgTarget_RowBg0, stripe);
            row(static_cast<std::size_t>(i));
        }
    }
    ImGui::EndTable();
}

}  // namespace

std::optional<float> result_body_scroll_height(std::size_t rows, float space_left) {
    // A scroll area is never shorter than 200 px, so rows that fit in 200 px never scroll.
    const float limit = std::max(result_min_scroll_height, space_left);
    if (static_cast<float>(rows) * result_row_height <= limit) return std::nullopt;
    return limit;
}

void allocations_table(const TextTable& texts, const Palette& palette, const VlsmResult& result) {
    const std::vector<VlsmAllocation>& allocations = result.allocations;
    result_table("allocations_table", allocation_columns, allocations.size(), texts, palette,
                 [&](std::size_t i) {
                     const std::array<std::string, 6> cells = allocation_row_texts(allocations[i]);
                     cell(cells[0], palette.value_text, FontFamily::Proportional);
                     for (std::size_t c = 1; c < cells.size(); ++c) {
                         cell(cells[c], palette.value_text, FontFamily::Monospace);
                     }
                 });
}

void summary_routes_table(const TextTable& texts, const Palette& palette, const SummaryResult& result) {
    const std::vector<Network>& routes = result.routes;
    result_table("summary_routes_table", route_columns, routes.size(), texts, palette,
                 [&](std::size_t i) {
                     const std::array<std::string, 3> cells = route_row_texts(routes[i], i);
                     cell(cells[0], palette.label_text, FontFamily::Proportional);
                     cell(cells[1], palette.value_text, FontFamily::Monospace);
                     cell(cells[2], palette.value_text, FontFamily::Monospace);
                 });
}

}  // namespace tessar::app
