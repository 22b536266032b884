// The app-creator callback handed to the runner at start.
#pragma once

#include <memory>

#include "platform/runner.hpp"

namespace tessar::app {

// Builds the application once the window, the GL context and the Dear ImGui context exist: the
// fonts and text styles, the defaults, the system language, the settings file, the theme. The
// runner then draws it through update_frame once a frame and saves its settings at exit. Never
// fails.
std::unique_ptr<platform::AppInterface> create_app(platform::CreationContext& context);

}  // namespace tessar::app
