#include <gtest/gtest.h>

#include <cstdint>

#include "views/clipped_rows.hpp"

namespace tessar::app {
namespace {

// Where the rows of a clipped list stand for views at its ends, past them and in its middle, for
// a list that takes its full height and one mapped on to a shorter height.
TEST(ClippedRows, ViewOverTheList) {
    constexpr double pitch = 17.0;
    constexpr std::uint64_t tall = std::uint64_t{1} << 40;  // 2^40 rows: far taller than 2^26 px
    constexpr double laid = clipped_rows_exact_height;
    const struct {
        const char* what;
        double view_top, view_bottom;
        std::uint64_t count;
        std::uint64_t first, last;  // the rows drawn: those of the window that start above its bottom
        double first_top;
        double height;
    } cases[] = {
        {"empty list", 0.0, 600.0, 0, 0, 0, 0.0, 0.0},
        {"view above the list", -700.0, -100.0, 100, 0, 0, 0.0, 1700.0},
        {"view below the list", 1800.0, 2400.0, 100, 0, 0, 0.0, 1700.0},
        {"first row, list below the view's top", -50.0, 300.0, 100, 0, 18, 0.0, 1700.0},
        {"half of row 10 in view", 178.5, 478.5, 100, 10, 29, 170.0, 1700.0},
        // The window keeps its length at the end and so begins one row above the view.
        {"last row, list ends in view", 1400.0, 2000.0, 100, 81, 100, 1377.0, 1700.0},
        {"one row", 0.0, 600.0, 1, 0, 1, 0.0, 17.0},
        {"tall list, first row", -20.0, 580.0, tall, 0, 35, 0.0, laid},
        {"tall list, last row", laid - 600.0, laid + 20.0, tall, tall - 37, tall, laid - 629.0, laid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ClippedView view = clipped_view(c.view_top, c.view_bottom, pitch, c.count);
        std::uint64_t last = view.rows.first;
        while (last < view.rows.last &&
               view.first_top + static_cast<double>(last - view.rows.first) * pitch < view.view_bottom) {
            ++last;
        }
        EXPECT_EQ(view.rows.first, c.first);
        EXPECT_EQ(last, c.last);
        EXPECT_DOUBLE_EQ(view.first_top, c.first_top);
        EXPECT_DOUBLE_EQ(view.height, c.height);
    }
}

// In a mapped list, the view's share of the list is its share of the laid height, and the rows
// drawn follow one another from the view's top whatever their number.
TEST(ClippedRows, MappedListKeepsTheRowsInStep) {
    constexpr double pitch = 17.0;
    constexpr std::uint64_t tall = std::uint64_t{1} << 40;
    const double middle = clipped_rows_exact_height / 2.0;
    const ClippedView view = clipped_view(middle - 300.0, middle + 300.0, pitch, tall);
    // (laid / 2 - span / 2) / (laid - span) of the rows above the view: half of them.
    const double rows_above = static_cast<double>(tall - 600 / 17) / 2.0;
    EXPECT_NEAR(static_cast<double>(view.rows.first), rows_above, 2.0);
    EXPECT_GT(view.first_top, middle - 300.0 - pitch);
    EXPECT_LE(view.first_top, middle - 300.0);
}

}  // namespace
}  // namespace tessar::app
