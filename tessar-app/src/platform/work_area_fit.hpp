// How both runners keep the window's outer frame inside the work area of its monitor while the
// program fits the window's height to its content. All values are screen pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/desktop.hpp"

namespace tessar::platform {

// The tallest inner height whose outer frame fits the work area: its height less what the frame
// adds above and below the inner area.
inline std::int32_t max_inner_height_in(const WorkArea& area, std::int32_t frame_above,
                                        std::int32_t frame_below) {
    return std::max<std::int32_t>(0, area.bottom - area.top - frame_above - frame_below);
}

// Where the outer frame's top edge goes when the outer height becomes `outer_height`: where it
// is while the frame fits above the work area's bottom edge; else moved up until the bottom
// edges meet, but never above the work area's top.
inline std::int32_t fitted_outer_top(const WorkArea& area, std::int32_t outer_top,
                                     std::int32_t outer_height) {
    if (outer_top + outer_height <= area.bottom) return outer_top;
    return std::max(area.top, area.bottom - outer_height);
}

// Where the outer frame's top-left corner goes when the window first appears. The program asks
// for a corner that centres the unscaled window; a window scaled for its monitor keeps that centre
// (`centre_x`, `centre_y`) for its inner area, then moves as little as needed to lie inside the
// work area, and to its left or top edge where it is wider or taller than the work area.
struct OuterCorner {
    std::int32_t left = 0;
    std::int32_t top = 0;
};
inline std::int32_t fitted_span_start(std::int32_t low, std::int32_t high, std::int32_t start,
                                      std::int32_t length) {
    if (length >= high - low) return low;
    return std::clamp(start, low, high - length);
}
inline OuterCorner start_outer_corner(const WorkArea& area, double centre_x, double centre_y,
                                      std::int32_t inner_width, std::int32_t inner_height,
                                      std::int32_t outer_width, std::int32_t outer_height) {
    const auto left = static_cast<std::int32_t>(std::lround(centre_x - inner_width / 2.0));
    const auto top = static_cast<std::int32_t>(std::lround(centre_y - inner_height / 2.0));
    return {fitted_span_start(area.left, area.right, left, outer_width),
            fitted_span_start(area.top, area.bottom, top, outer_height)};
}

// The work area of the monitor that holds the point, else the one nearest to it.
inline std::optional<WorkArea> work_area_at(std::span<const WorkArea> areas, std::int32_t x,
                                            std::int32_t y) {
    std::optional<WorkArea> nearest;
    std::int64_t nearest_distance = 0;
    for (const WorkArea& area : areas) {
        const std::int64_t dx = x < area.left ? area.left - x : (x >= area.right ? x - area.right + 1 : 0);
        const std::int64_t dy = y < area.top ? area.top - y : (y >= area.bottom ? y - area.bottom + 1 : 0);
        const std::int64_t distance = dx * dx + dy * dy;
        if (!nearest || distance < nearest_distance) {
            nearest = area;
            nearest_distance = distance;
        }
    }
    return nearest;
}

}  // namespace tessar::platform
