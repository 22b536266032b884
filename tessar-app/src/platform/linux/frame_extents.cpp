/*
 * Reads the frame the window manager draws around an X11 window from the window's
 * _NET_FRAME_EXTENTS property, with one request to the X server and no wait on the window manager.
 */
#include "platform/linux/frame_extents.hpp"

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tessar::platform::linux_glfw {

std::optional<FrameExtents> read_frame_extents(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    const Window handle = glfwGetX11Window(window);
    if (display == nullptr || handle == None) return std::nullopt;
    // With only_if_exists set, an atom no client has made yet comes back as None, so nothing is
    // created and there is nothing to read.
    const Atom property = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, handle, property, 0, 4, False, XA_CARDINAL,
                                          &type, &format, &count, &after, &data);
    std::optional<FrameExtents> extents;
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4 && data != nullptr) {
        // Format 32 arrives as longs, whatever their width.
        const auto* values = reinterpret_cast<const long*>(data);
        // The property lists left, right, top, bottom; FrameExtents holds left, top, right,
        // bottom, hence indices 0, 2, 1, 3.
        extents = FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[2]),
                               static_cast<int>(values[1]), static_cast<int>(values[3])};
    }
    // Freed even when the checks above fail, since a reply of the wrong type or length still
    // allocates data.
    if (data != nullptr) XFree(data);
    return extents;
}

}  // namespace tessar::platform::linux_glfw
