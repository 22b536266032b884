// The system fonts the program falls back to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessar::platform {

// System fonts read at start as fallbacks for Chinese, Japanese and Korean, in this order.
struct FallbackFont {
    std::string name;
    std::filesystem::path path;
    int face_index = 0;  // face inside a collection (.ttc)
};
std::vector<FallbackFont> cjk_fallback_fonts();

}  // namespace tessar::platform
