// The rows in view of the project's own lists: visible_rows for a list laid out row by row in its
// scroll area (the subnet table, the overlap diagram), clipped_rows for one too long for that
// (the overlap relationships). The result tables are the toolkit's tables and use its clipper.
//
// clipped_rows: a list of rows of one height of which only those in view are drawn, for lists of
// any length: the relationships of n networks are n(n - 1)/2 rows, more than an int counts (from
// about 65,536 networks) and taller than a float places to the pixel.
//
// Up to `clipped_rows_exact_height` the list takes its full height and row k stands at k rows
// from its top, as if every row were drawn. A taller list takes that height only and maps it on
// to the rows in proportion: the top of the list shows the first row and its bottom the last,
// so the scroll bar reaches every row, a wheel step moving more rows at once.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace tessar::app {

// The rows [first, last) that meet the span [top, bottom) of a list of `rows` rows `pitch` apart,
// in the list's coordinates, with one more row below; near the end the window keeps its length
// and ends at the last row.
struct RowWindow {
    std::size_t first = 0;
    std::size_t last = 0;
};
inline RowWindow visible_rows(float top, float bottom, float pitch, std::size_t rows) {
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

inline constexpr double clipped_rows_exact_height = 67108864.0;  // 2^26 px: scroll steps stay within 8 px

// Draws `draw_row(k)` at the cursor for each row k in view of `count` rows `row_height` apart
// (the line height and the item spacing of a label), then leaves the cursor under the list.
template <typename DrawRow>
void clipped_rows(std::uint64_t count, float row_height, DrawRow&& draw_row) {
    if (count == 0) return;
    const double full = static_cast<double>(count) * row_height;
    const double laid = std::min(full, clipped_rows_exact_height);
    const ImVec2 top = ImGui::GetCursorScreenPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The part of the list in view, from its top.
    const double view_top = std::clamp(static_cast<double>(draw->GetClipRectMin().y) - top.y, 0.0, laid);
    const double view_bottom = std::clamp(static_cast<double>(draw->GetClipRectMax().y) - top.y, 0.0, laid);
    if (view_bottom > view_top) {
        // Where that part begins in the full list; both ends of the list stay where they are.
        const double span = view_bottom - view_top;
        const double start = laid < full ? view_top * (full - span) / (laid - span) : view_top;
        const auto first = static_cast<std::uint64_t>(std::floor(start / row_height));
        const double shift = start - static_cast<double>(first) * row_height;
        const double screen_top = top.y + view_top - shift;
        for (std::uint64_t k = first; k < count; ++k) {
            const double y = screen_top + static_cast<double>(k - first) * row_height;
            if (y >= top.y + view_bottom) break;
            ImGui::SetCursorScreenPos(ImVec2(top.x, static_cast<float>(y)));
            draw_row(k);
        }
    }
    // The list's height in the layout, ending as a list of labels ends: under the last row's
    // spacing.
    ImGui::SetCursorScreenPos(
        ImVec2(top.x, static_cast<float>(top.y + laid - ImGui::GetStyle().ItemSpacing.y)));
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
}

}  // namespace tessar::app
