// The app-creator callback handed to the runner at start.
#pragma once

#include <memory>

#include "platform/platform.hpp"

namespace tessar::app {

// Builds the application (App::create) once the window, the GL context and the Dear ImGui
// context exist. Never fails.
std::unique_ptr<platform::AppInterface> create_app(platform::CreationContext& context);

}  // namespace tessar::app
