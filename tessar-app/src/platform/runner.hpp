// The window runner: it opens the program's window with an OpenGL context and drives the
// application frame by frame. One implementation per platform (linux/, windows/), chosen by the
// build.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessar::platform {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, RGBA, rows top to bottom
};

// Window options handed to the runner. Sizes are logical pixels. The position is the outer
// frame's top-left corner in the screen pixels of the desktop work area it was computed from,
// unscaled: a window scaled for its monitor keeps the centre it gives the unscaled window, and
// is moved inside the work area of its monitor.
struct WindowOptions {
    std::string title;
    std::string app_id;  // X11 class / Wayland app id on Linux
    float inner_width = 0;
    float inner_height = 0;
    float min_inner_width = 0;
    float min_inner_height = 0;
    RgbaImage icon;
    float pos_x = 0;
    float pos_y = 0;
};

// What the runner offers the application during a frame, besides Dear ImGui's own context.
// All lengths are logical pixels: Dear ImGui works in them, and the runner maps them to the
// framebuffer through io.DisplayFramebufferScale.
class RunnerContext {
public:
    virtual ~RunnerContext() = default;
    // Asks for a new inner (client) size of the window; applied after the frame.
    virtual void request_inner_size(float width, float height) = 0;
    // Asks for another frame even without input (for example while something animates).
    virtual void request_repaint() = 0;
    // The tallest inner height whose outer frame (title bar and borders included) fits the work
    // area of the window's monitor; unbounded when the runner cannot tell.
    virtual float max_inner_height() const { return std::numeric_limits<float>::infinity(); }
};

// The application interface the runner drives, in the toolkit's order of operations.
class AppInterface {
public:
    virtual ~AppInterface() = default;
    // Once per frame, between ImGui::NewFrame and ImGui::Render.
    virtual void update(RunnerContext& runner) = 0;
    // Once, when the window closes, before the application is dropped.
    virtual void on_exit() {}
    // Premultiplied RGBA, 0..1.
    virtual std::array<float, 4> clear_color() const { return {0.1f, 0.1f, 0.1f, 1.0f}; }
    // Sees the raw input of a frame before Dear ImGui does; nothing by default.
    virtual void raw_input_hook() {}
};

// Handed to the app creator: the runner has made the window, the GL context and the current
// Dear ImGui context before it calls the creator.
struct CreationContext {
    RunnerContext& runner;
};

using AppCreator = std::function<std::unique_ptr<AppInterface>(CreationContext&)>;

// Opens the window and runs the frame loop until the window closes. An error text when the
// window or an OpenGL 2.0 context cannot be had.
std::expected<void, std::string> run_native(std::string_view app_name, const WindowOptions& options,
                                            const AppCreator& create);

}  // namespace tessar::platform
