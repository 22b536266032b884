// The rows in view of the project's own lists: visible_rows for a list laid out row by row in its
// scroll area (the subnet table, the overlap diagram), clipped_rows for one too long for that
// (the overlap relationships), which maps its view on to the full list and takes visible_rows of
// that. The result tables are the toolkit's tables and use its clipper.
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
#include <concepts>
#include <cstddef>
#include <cstdint>

#include <imgui.h>

namespace tessar::app {

// The rows [first, last) that meet the span [top, bottom) of a list of `rows` rows `pitch` apart,
// in the list's coordinates, with one more row below; near the end the window keeps its length
// and ends at the last row.
template <typename Count>
struct RowSpan {
    Count first = 0;
    Count last = 0;
};
using RowWindow = RowSpan<std::size_t>;

template <std::unsigned_integral Count>
RowSpan<Count> visible_rows(double top, double bottom, double pitch, Count rows) {
    if (rows == 0 || !(pitch > 0.0)) return {};
    const double first = std::max(0.0, std::floor(top / pitch));
    const double last = std::max(0.0, std::ceil(bottom / pitch) + 1.0);
    RowSpan<Count> window{static_cast<Count>(first), static_cast<Count>(last)};
    if (window.last > rows) {
        // Near the end, keep the window's length and move it back so that it ends at the last row.
        const Count length = window.last - std::min(window.first, window.last);
        window.last = rows;
        window.first = rows > length ? rows - length : 0;
    }
    window.first = std::min(window.first, window.last);
    return window;
}

inline constexpr double clipped_rows_exact_height = 67108864.0;  // 2^26 px: scroll steps stay within 8 px

// The part in view of a list of `count` rows `pitch` apart laid out as clipped_rows lays it out,
// with `view_top` and `view_bottom` the edges of the view from the list's top: the rows that
// meet it and where they stand. Row `rows.first` stands at `first_top` from the list's top and
// each next one `pitch` under it; the rows that stand at or below `view_bottom` are out of view.
struct ClippedView {
    RowSpan<std::uint64_t> rows;
    double first_top = 0.0;
    double view_bottom = 0.0;
    double height = 0.0;  // the list's height in the layout
};
inline ClippedView clipped_view(double view_top, double view_bottom, double pitch, std::uint64_t count) {
    ClippedView view;
    if (count == 0 || !(pitch > 0.0)) return view;
    const double full = static_cast<double>(count) * pitch;
    view.height = std::min(full, clipped_rows_exact_height);
    const double top = std::clamp(view_top, 0.0, view.height);
    view.view_bottom = std::clamp(view_bottom, 0.0, view.height);
    if (!(view.view_bottom > top)) return view;
    // Where the part in view begins in the full list; both ends of the list stay where they are.
    const double span = view.view_bottom - top;
    const double start = view.height < full ? top * (full - span) / (view.height - span) : top;
    view.rows = visible_rows(start, start + span, pitch, count);
    view.first_top = top - (start - static_cast<double>(view.rows.first) * pitch);
    return view;
}

// Draws `draw_row(k)` at the cursor for each row k in view of `count` rows `row_height` apart
// (the line height and the item spacing of a label), then leaves the cursor under the list.
template <typename DrawRow>
void clipped_rows(std::uint64_t count, float row_height, DrawRow&& draw_row) {
    if (count == 0) return;
    const ImVec2 top = ImGui::GetCursorScreenPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ClippedView view = clipped_view(static_cast<double>(draw->GetClipRectMin().y) - top.y,
                                          static_cast<double>(draw->GetClipRectMax().y) - top.y, row_height, count);
    for (std::uint64_t k = view.rows.first; k < view.rows.last; ++k) {
        const double y = top.y + view.first_top + static_cast<double>(k - view.rows.first) * row_height;
        // No row is laid out below the view: in a mapped list it could reach past the list's height.
        if (y >= top.y + view.view_bottom) break;
        ImGui::SetCursorScreenPos(ImVec2(top.x, static_cast<float>(y)));
        draw_row(k);
    }
    // The list's height in the layout, ending as a list of labels ends: under the last row's
    // spacing.
    ImGui::SetCursorScreenPos(
        ImVec2(top.x, static_cast<float>(top.y + view.height - ImGui::GetStyle().ItemSpacing.y)));
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
}

}  // namespace tessar::app
