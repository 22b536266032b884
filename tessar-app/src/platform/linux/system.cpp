// Linux system services of the platform interface.
#include <GLFW/glfw3.h>
#include <malloc.h>

#include <system_error>

#include "platform/linux/environment.hpp"
#include "platform/linux/monitor_work_area.hpp"
#include "platform/desktop.hpp"
#include "platform/process.hpp"
#include "platform/path_text.hpp"
#include "platform/system_fonts.hpp"
#include "platform/user_environment.hpp"

namespace tessar::platform {

void create_named_mutex(std::string_view) {
    // Nothing marks a running process on Linux, and a second copy may run anyway.
}

void keep_freed_memory() {
    // Blocks up to 32 MiB come from the heap rather than from mappings of their own, and the
    // heap gives back its free end only past 64 MiB.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

std::optional<WorkArea> desktop_work_area() {
    // glfwInit is idempotent; the runner initialises GLFW again (a no-op) and terminates it.
    if (glfwInit() != GLFW_TRUE) return std::nullopt;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr) return std::nullopt;
    return linux_glfw::monitor_work_area(monitor);
}

std::string path_display_text(const std::filesystem::path& path) { return path.native(); }

std::vector<std::string> preferred_ui_languages() {
    return linux_env::preferred_languages(linux_env::process_environment());
}

std::optional<std::filesystem::path> app_data_dir() {
    return linux_env::app_data_dir(linux_env::process_environment());
}

std::vector<FallbackFont> cjk_fallback_fonts() {
    // Debian's fonts-noto-cjk: one collection whose faces are JP, KR, SC, TC, HK in that order.
    static constexpr const char* collections[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
    };
    for (const char* candidate : collections) {
        const std::filesystem::path path(candidate);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        return {
            {"cjk_cn", path, 2},
            {"cjk_jp", path, 0},
            {"cjk_kr", path, 1},
        };
    }
    return {};
}

}  // namespace tessar::platform
