// The Subnets card: one row per block of the subnet list, selection shared with the map.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "model/table_rows.hpp"
#include "model/text_table.hpp"
#include "views/clipped_rows.hpp"
#include "views/theme.hpp"
#include "tessar/subnet.hpp"

namespace tessar::app {

inline constexpr float table_row_height = 28.0f;
inline constexpr float table_cell_height = 24.0f;
inline constexpr float table_body_max_height = 400.0f;

// One column: its caption, its width in pixels and whether its cells are set in monospace.
struct TableColumn {
    TextSlot caption;
    float width;
    bool monospace;
};
// Six columns for IPv4 (620 px), five for IPv6 (720 px, no broadcast). The widths are the
// least each column gets.
std::span<const TableColumn> subnet_table_columns(bool ipv4);

// The width each column is drawn with: its own while its caption and the cells of `rows` (texts
// by column, as subnet_row_texts gives them) fit in it with 4 px on either side, else the widest
// of them and 8 px on either side, so that it reads in full.
std::vector<float> subnet_column_widths(bool ipv4, const TextTable& texts,
                                        std::span<const std::vector<std::string>> rows);

// The texts of a row as the table shows and copies them: "N/A" (in the language) for a missing
// broadcast address, host counts grouped.
SubnetRowForm subnet_table_row_form(const TextTable& texts);

// The row's fill: the selection wins over the stripe of odd rows; even rows have none.
std::optional<Rgba> subnet_row_background(std::size_t index,
                                          const std::optional<std::size_t>& selection,
                                          const Palette& palette);

// The caption row, its columns `widths` wide, from `at`.
void subnet_table_header(ImVec2 at, const Palette& palette, bool ipv4, std::span<const float> widths,
                         const TextTable& texts);
// One caption centred in a `width` x 24 cell whose top-left corner is `at`.
void subnet_table_header_cell(ImVec2 at, Rgba colour, std::string_view caption, float width);
// One body row of the texts `cells`, its columns `widths` wide: its fill, its cells, and the area
// whose click selects it. Ids are scoped by the row index, so a row keeps its ids wherever the
// visible window starts.
void subnet_table_row(const Palette& palette, std::span<const std::string> cells, std::size_t index,
                      std::optional<std::size_t>& selection, bool ipv4, std::span<const float> widths,
                      const TextTable& texts);
// One value centred in a `width` x 24 cell at `at`, with a context menu that copies it.
void subnet_table_cell(ImVec2 at, const Palette& palette, const std::string& text, float width,
                       bool monospace, std::string_view copy_label);

void subnet_table_card(const Palette& palette, std::span<const Network> blocks,
                       std::optional<std::size_t>& selection, bool ipv4, const TextTable& texts);

}  // namespace tessar::app
