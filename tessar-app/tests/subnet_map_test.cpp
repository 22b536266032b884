#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tessar/subnet.hpp"
#include "test_networks.hpp"
#include "views/subnet_map.hpp"

namespace tessar::app {
namespace {

using test::net;
using test::nets;
using test::run_of_blocks;

std::vector<float> widths_of(const Network& parent, const std::vector<Network>& blocks, float w) {
    return map_block_widths(parent, map_entries(blocks), w);
}

TEST(MapEntries, StableAddressOrderKeepsListIndex) {
    const struct {
        std::vector<Network> blocks;
        std::vector<std::size_t> strip_order;  // list indices, left to right
    } cases[] = {
        {nets({"10.0.0.128/25", "10.0.0.0/26", "10.0.0.64/26"}), {1, 2, 0}},
        // Equal addresses keep list order; the prefix plays no part.
        {nets({"10.0.0.0/26", "10.0.0.0/24"}), {0, 1}},
        {nets({"10.0.0.0/24", "10.0.0.0/26", "9.0.0.0/8"}), {2, 0, 1}},
        // Families mix by address number alone: ::1 is 1, below 10.0.0.0.
        {nets({"10.0.0.0/8", "::1/128", "::/128"}), {2, 1, 0}},
        {nets({"192.168.1.0/24"}), {0}},
    };
    for (const auto& c : cases) {
        const std::vector<MapEntry> entries = map_entries(c.blocks);
        ASSERT_EQ(entries.size(), c.strip_order.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].index, c.strip_order[i]) << "strip position " << i;
            EXPECT_EQ(entries[i].block, &c.blocks[entries[i].index]);
        }
    }
}

TEST(MapColours, FillByStripPosition) {
    const std::vector<Network> blocks = nets({"10.0.0.128/25", "10.0.0.0/26", "10.0.0.64/26"});
    const std::vector<MapEntry> entries = map_entries(blocks);
    // The /25 is listed first but drawn third, so it takes the third colour.
    EXPECT_EQ(entries[2].index, 0u);
    EXPECT_EQ(block_fill(2), rgb(0xe15759));

    const struct {
        std::size_t position;
        std::uint32_t colour;
    } cases[] = {
        {0, 0x4e79a7}, {1, 0xf28e2b}, {2, 0xe15759}, {3, 0x76b7b2}, {9, 0xbab0ac},
        {10, 0x4e79a7}, {512, 0xe15759},
    };
    for (const auto& c : cases) EXPECT_EQ(block_fill(c.position), rgb(c.colour)) << c.position;
}

TEST(MapColours, HatchIsUnscaledDividerOverCanvas) {
    // Bytes (80, 80, 80, 40) taken as premultiplied over #3a3a3a: 80 + 58 * 215 / 255 = 129.
    EXPECT_EQ(map_hatch_colour(theme_palette(true)), (Rgba{129, 129, 129, 255}));
    // Light: 192 + 232 * 215 / 255 passes 255 and saturates.
    EXPECT_EQ(map_hatch_colour(theme_palette(false)), (Rgba{255, 255, 255, 255}));
}

TEST(MapBlockWidths, RaisedSmallBlocksThenRescaled) {
    // 10.0.0.0/8 as 10.0.0.0/9 and the 128 /16 of 10.128.0.0/9 on 800 px: raw 400 and 3.125,
    // the /16 raised to 6, sum 1168.
    std::vector<Network> blocks{net("10.0.0.0/9")};
    for (const Network& b : run_of_blocks(0x0A800000u, 16, 128)) blocks.push_back(b);
    const std::vector<float> widths = widths_of(net("10.0.0.0/8"), blocks, 800.0f);
    ASSERT_EQ(widths.size(), 129u);
    EXPECT_NEAR(widths[0], 400.0 * 800.0 / 1168.0, 1e-3);  // 273.97
    for (std::size_t i = 1; i < widths.size(); ++i) EXPECT_NEAR(widths[i], 6.0 * 800.0 / 1168.0, 1e-4);
    EXPECT_NEAR(std::accumulate(widths.begin(), widths.end(), 0.0), 800.0, 1e-3);
}

TEST(MapBlockWidths, ShareOfParent) {
    const struct {
        Network parent;
        std::vector<Network> blocks;
        float canvas;
        std::vector<float> expected;
    } cases[] = {
        {net("10.0.0.0/24"), run_of_blocks(0x0A000000u, 26, 4), 800.0f, {200, 200, 200, 200}},
        // Order of the list does not matter, the widths follow the strip.
        {net("10.0.0.0/24"), nets({"10.0.0.128/25", "10.0.0.0/26", "10.0.0.64/26"}), 400.0f,
         {100, 100, 200}},
        // A list that does not cover the parent is stretched to the whole canvas.
        {net("10.0.0.0/8"), nets({"10.0.0.0/10", "10.64.0.0/10"}), 300.0f, {150, 150}},
        // The IPv6 /0 counts 2^128 - 1 addresses; its halves share the canvas evenly.
        {net("::/0"), nets({"::/1", "8000::/1"}), 500.0f, {250, 250}},
        {net("2001:db8::/32"), nets({"2001:db8::/33"}), 640.0f, {640}},
    };
    for (const auto& c : cases) {
        const std::vector<float> widths = widths_of(c.parent, c.blocks, c.canvas);
        ASSERT_EQ(widths.size(), c.expected.size());
        for (std::size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], c.expected[i], 1e-3) << network_to_string(c.parent) << " #" << i;
        }
    }
}

TEST(MapBlockSpans, BlocksBelowOnePixelAreSkipped) {
    const std::vector<Network> blocks = run_of_blocks(0x0A000000u, 16, 256);
    const struct {
        float canvas;
        bool drawn;
    } cases[] = {
        {200.0f, false},  // 0.78 px each: only the hatched canvas shows
        {800.0f, true},   // 3.125 px each, drawn
    };
    for (const auto& c : cases) {
        const float left = 20.0f;
        const std::vector<float> widths = widths_of(net("10.0.0.0/8"), blocks, c.canvas);
        const auto spans = map_block_spans(left, left + c.canvas, widths);
        ASSERT_EQ(spans.size(), blocks.size());
        float x = left;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            ASSERT_EQ(spans[i].has_value(), c.drawn) << c.canvas << " #" << i;
            if (spans[i]) {
                // Contiguous: a skipped block would still have moved x along.
                EXPECT_NEAR(spans[i]->left, x, 1e-3);
                EXPECT_NEAR(spans[i]->right - spans[i]->left, c.canvas / 256.0f, 1e-3);
            }
            x += widths[i];
        }
    }
}

TEST(MapBlockSpans, SkippedBlockStillAdvancesAndEdgesAreClamped) {
    const std::vector<float> widths{0.5f, 10.0f, 0.9f, 89.6f};
    const auto spans = map_block_spans(0.0f, 100.0f, widths);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_FALSE(spans[0]);
    ASSERT_TRUE(spans[1]);
    EXPECT_FLOAT_EQ(spans[1]->left, 0.5f);
    EXPECT_FLOAT_EQ(spans[1]->right, 10.5f);
    EXPECT_FALSE(spans[2]);
    ASSERT_TRUE(spans[3]);
    EXPECT_FLOAT_EQ(spans[3]->left, 11.4f);
    EXPECT_FLOAT_EQ(spans[3]->right, 100.0f);  // clamped to the canvas' right edge
}

TEST(MapLabels, DrawnOnlyWiderThanTextPlusMargin) {
    const struct {
        float block, text;
        bool fits;
    } cases[] = {
        {100.0f, 70.0f, true},
        {100.0f, 95.0f, false},
        {100.0f, 92.0f, false},  // exactly text + 8 is not wider
        {100.0f, 91.5f, true},
        {3.125f, 0.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(block_label_fits(c.block, c.text), c.fits) << c.block << " / " << c.text;
    }
}

}  // namespace
}  // namespace tessar::app
