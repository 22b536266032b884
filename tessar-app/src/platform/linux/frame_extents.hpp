// The frame the window manager draws around the window, read from the window's own property
// (_NET_FRAME_EXTENTS) with one request to the X server. Unlike glfwGetWindowFrameSize, which
// asks the window manager for the frame of a window that is not mapped and waits for its answer,
// this never waits on the window manager.
#pragma once

#include <GLFW/glfw3.h>

#include <optional>

namespace tessar::platform::linux_glfw {

struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Nothing when the window manager has not told (yet), or the window is not on X11.
std::optional<FrameExtents> read_frame_extents(GLFWwindow* window);

}  // namespace tessar::platform::linux_glfw
