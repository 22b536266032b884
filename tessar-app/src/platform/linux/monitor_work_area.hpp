// A GLFW monitor's work area (the desktop less its panels) as the platform's WorkArea.
#pragma once

#include <GLFW/glfw3.h>

#include <optional>

#include "platform/desktop.hpp"

namespace tessar::platform::linux_glfw {

inline std::optional<WorkArea> monitor_work_area(GLFWmonitor* monitor) {
    int x = 0, y = 0, width = 0, height = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
    if (width <= 0 || height <= 0) return std::nullopt;
    return WorkArea{x, y, x + width, y + height};
}

}  // namespace tessar::platform::linux_glfw
