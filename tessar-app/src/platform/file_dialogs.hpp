// Native file dialogs.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessar::platform {

// Both dialogs block the calling (user-interface) thread until the dialog closes and give the
// chosen path, or nothing when the user cancelled.
struct FileFilter {
    std::string name;                     // shown as given
    std::vector<std::string> extensions;  // without the dot; "*" matches every file
};
std::optional<std::filesystem::path> open_file_dialog(std::span<const FileFilter> filters);
std::optional<std::filesystem::path> save_file_dialog(std::span<const FileFilter> filters,
                                                      std::string_view default_name,
                                                      std::string_view default_extension);

}  // namespace tessar::platform
