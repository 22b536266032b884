// Window icons made from the RGBA picture of the window options.
#pragma once

#include "platform/runner.hpp"
#include "win32.hpp"

namespace tessar::platform::windows {

// An icon of size x size pixels (the picture is scaled to it), or nullptr when the picture is
// empty or the system refuses. The caller destroys it with DestroyIcon.
HICON make_icon(const RgbaImage& image, int size);

}  // namespace tessar::platform::windows
