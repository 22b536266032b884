// Paths in messages.
#pragma once

#include <filesystem>
#include <string>

namespace tessar::platform {

// A path as UTF-8 text for a message: on Windows its UTF-16 converted (an unpaired surrogate
// becomes U+FFFD), elsewhere its bytes as they are.
std::string path_display_text(const std::filesystem::path& path);

}  // namespace tessar::platform
