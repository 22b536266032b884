/*
 * Tests the pure helpers behind the subnet table. `visible_rows` picks the rows a scrolled view
 * must build. `subnet_table_columns` sets the captions, widths and fonts for each address family.
 * `subnet_row_background` chooses the stripe or selection fill for a row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/languages.hpp"
#include "tessar/subnet.hpp"
#include "test_networks.hpp"
#include "views/subnet_table.hpp"

namespace tessar::app {
namespace {

const TextTable& en = text_table(UiLanguage::English);

using test::net;

TEST(VisibleRows, WindowOverTheScrolledSpan) {
    constexpr float pitch = 34.0f;
    constexpr std::size_t n = 65536;
    // The content ends 6 px short of n * 34, where the last row ends, so `end_top` places the 400
    // px view flush with the bottom.
    const float end_top = static_cast<float>(n) * pitch - 6.0f - 400.0f;
    const struct {
        float top, bottom;
        std::size_t rows;
        RowWindow expected;
    } cases[] = {
        {0.0f, 400.0f, n, {0, 13}},                 // ceil(400 / 34) + 1
        {3400.0f, 3800.0f, n, {100, 113}},          // row 100 at the top
        {3417.0f, 3817.0f, n, {100, 114}},          // half of row 100 still in view
        // At the end the window keeps its length and ends at the last row.
        {end_top, end_top + 400.0f, n, {n - 13, n}},
        // Fewer rows than the window holds: all of them.
        {0.0f, 130.0f, 4, {0, 4}},
        {0.0f, 28.0f, 1, {0, 1}},
        {0.0f, 0.0f, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        // In the aligned case 3400 / 34 puts row 100 at the top; at 3417 row 100 is half scrolled
        // off, so one more row is needed at the bottom.
        const RowWindow w = visible_rows(c.top, c.bottom, pitch, c.rows);
        EXPECT_EQ(w.first, c.expected.first) << c.top << ".." << c.bottom << " of " << c.rows;
        EXPECT_EQ(w.last, c.expected.last) << c.top << ".." << c.bottom << " of " << c.rows;
    }
}

TEST(SubnetTable, ColumnsByFamily) {
    const struct {
        bool ipv4;
        std::vector<TextSlot> captions;
        std::vector<float> widths;
    } cases[] = {
        {true,
         {col_index, col_network, col_first_host, col_last_host, col_broadcast, col_hosts},
         {40, 140, 120, 120, 120, 80}},
        {false, {col_index, col_network, col_first_host, col_last_host, col_hosts}, {40, 200, 200, 200, 80}},
    };
    for (const auto& c : cases) {
        // IPv6 leaves out the broadcast column and widens the three address columns from 140 or
        // 120 to 200.
        const auto columns = subnet_table_columns(c.ipv4);
        ASSERT_EQ(columns.size(), c.captions.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].caption, c.captions[i]) << c.ipv4 << " #" << i;
            EXPECT_EQ(columns[i].width, c.widths[i]) << c.ipv4 << " #" << i;
            // Addresses are monospace, the number and the host count proportional.
            const bool address = i != 0 && i + 1 != columns.size();
            EXPECT_EQ(columns[i].monospace, address) << c.ipv4 << " #" << i;
        }
    }
}

TEST(SubnetTable, RowBackground) {
    const Palette light = theme_palette(false);
    // Light (0, 16, 40, 64) premultiplied over the white card.
    const Rgba selected{191, 207, 231, 255};
    const struct {
        std::size_t index;
        std::optional<std::size_t> selection;
        std::optional<Rgba> fill;
    } cases[] = {
        {0, std::nullopt, std::nullopt},
        {1, std::nullopt, light.row_stripe},
        {3, 0, light.row_stripe},
        {2, 2, selected},
        {3, 3, selected},  // selection wins over the stripe
        {0, 7, std::nullopt},
    };
    for (const auto& c : cases) {
        // Odd rows are striped and even rows have no fill. A selection on another row, even one
        // past the end like 7, leaves that rule in place.
        EXPECT_EQ(subnet_row_background(c.index, c.selection, light), c.fill) << c.index;
    }
    EXPECT_EQ(subnet_row_background(0, 0, theme_palette(true)), (Rgba{95, 174, 255, 255}));
}

}  // namespace
}  // namespace tessar::app
