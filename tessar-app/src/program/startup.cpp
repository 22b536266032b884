/*
 * Prepares what the entry point needs before the runner starts: the window icon decoded from
 * embedded PNG bytes into RGBA pixels, window options whose start corner centres the window in the
 * desktop work area, and the text shown when starting fails. window_options gets its corner from
 * window_position, which centres the same fixed 800 by 600 inner size that the options request.
 */
#include "program/startup.hpp"

#include <limits>
#include <utility>

// Only the PNG decoder, with internal linkage: no clash with any other copy of stb_image.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

namespace tessar::app {

namespace {

constexpr float window_width = 800.0f;
constexpr float window_height = 600.0f;

}  // namespace

std::optional<platform::RgbaImage> decode_icon(std::span<const unsigned char> png) {
    if (png.empty() || png.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // STBI_rgb_alpha always yields four bytes per pixel whatever the file holds, which is why
    // count multiplies by 4; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width,
                                            &height, &channels, STBI_rgb_alpha);
    if (pixels == nullptr) return std::nullopt;
    platform::RgbaImage image;
    image.width = width;
    image.height = height;
    const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The pixels are copied into the vector so the decoder's buffer can be freed immediately.
    image.pixels.assign(pixels, pixels + count);
    stbi_image_free(pixels);
    return image;
}

WindowPosition window_position(const std::optional<platform::WorkArea>& work_area) {
    // Without a work area the corner is fixed at (560, 240), which is what the formula below gives
    // for a 1920 by 1080 area at the origin.
    if (!work_area) return {560.0f, 240.0f};
    const auto left = static_cast<float>(work_area->left);
    const auto top = static_cast<float>(work_area->top);
    const auto right = static_cast<float>(work_area->right);
    const auto bottom = static_cast<float>(work_area->bottom);
    // For example, a work area of 0, 0, 1920, 1040 gives (560, 220); a work area smaller than the
    // window gives a corner left of or above the area's edge.
    return {(right - left - window_width) * 0.5f + left, (bottom - top - window_height) * 0.5f + top};
}

platform::WindowOptions window_options(platform::RgbaImage icon,
                                       const std::optional<platform::WorkArea>& work_area) {
    const WindowPosition position = window_position(work_area);
    platform::WindowOptions options;
    options.title = std::string(app_name);
    options.app_id = "brisvane-tessar";
    options.inner_width = window_width;
    options.inner_height = window_height;
    options.min_inner_width = 720.0f;
    options.min_inner_height = 400.0f;
    options.icon = std::move(icon);
    options.pos_x = position.x;
    options.pos_y = position.y;
    return options;
}

std::string start_failure_text(std::string_view error) {
    // The runner's error sits between a fixed prefix and a line naming the OpenGL version needed.
    std::string text = "Failed to start: ";
    text += error;
    text += "\n\nThis application requires OpenGL 2.0 or later.";
    return text;
}

}  // namespace tessar::app
