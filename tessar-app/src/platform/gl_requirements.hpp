// What both runners require of the OpenGL context before Dear ImGui's renderer may use it:
// version 2.0 or later (shaders), and vertex array objects, which the renderer binds for every
// draw (core in OpenGL 3.0, an extension with the same names before that).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace tessar::platform {

// The context's version as major * 10 + minor (20 for "2.0 Mesa ..."); 0 when unreadable.
inline int gl_version_number(const char* version_text) {
    int major = 0, minor = 0;
    if (version_text == nullptr || std::sscanf(version_text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

// Why the current context will not do, or nothing when it will. `vertex_arrays` tells whether
// the driver offers vertex array objects below version 3.0.
inline std::optional<std::string> gl_context_shortfall(const char* version_text,
                                                       const char* renderer_text,
                                                       bool vertex_arrays) {
    const std::string version = version_text != nullptr ? version_text : "unknown";
    const std::string driver =
        " (" + std::string(renderer_text != nullptr ? renderer_text : "unknown renderer") + ")";
    const int number = gl_version_number(version_text);
    if (number < 20) return "the OpenGL driver offers version " + version + driver;
    if (number < 30 && !vertex_arrays) {
        return "the OpenGL " + version + " driver" + driver + " lacks vertex array objects";
    }
    return std::nullopt;
}

}  // namespace tessar::platform
