// The start-up steps of main() that need no window, so that the tests can check them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/app.hpp"
#include "platform/desktop.hpp"
#include "platform/runner.hpp"

namespace tessar::app {

// Decodes a PNG into RGBA pixels; nothing when it is not a valid PNG.
std::optional<platform::RgbaImage> decode_icon(std::span<const unsigned char> png);

// The window's top-left corner: centred for an 800 x 600 window on the work area, computed in
// 32-bit floats from its pixel coordinates, not clamped; (560, 240) without a work area.
struct WindowPosition {
    float x = 0;
    float y = 0;
};
WindowPosition window_position(const std::optional<platform::WorkArea>& work_area);

// Title, application id, sizes, icon and position of the main window.
platform::WindowOptions window_options(platform::RgbaImage icon,
                                       const std::optional<platform::WorkArea>& work_area);

// The message shown when the runner cannot start.
std::string start_failure_text(std::string_view error);

}  // namespace tessar::app
