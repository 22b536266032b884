// The operating-system services the program needs, behind one interface. One implementation per
// platform (linux/, windows/), chosen by the build.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessar::platform {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, RGBA, rows top to bottom
};

// The desktop work area in screen pixels (left, top, right, bottom).
struct WorkArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Window options handed to the runner. Sizes are logical pixels; the position is in the screen
// pixels of the desktop work area it was computed from, unscaled.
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
    // Periodic save; called every auto_save_interval_seconds.
    virtual void save() {}
    // Once, when the window closes, before the application is dropped.
    virtual void on_exit() {}
    virtual double auto_save_interval_seconds() const { return 30.0; }
    // Premultiplied RGBA, 0..1.
    virtual std::array<float, 4> clear_color() const { return {0.1f, 0.1f, 0.1f, 1.0f}; }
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

// Marks the running process (a named mutex on Windows; nothing elsewhere). Never fails.
void create_named_mutex(std::string_view name);

// Lets the process keep the memory it frees (up to some tens of megabytes) for its next
// allocations instead of handing it back at once: a recompute frees and takes buffers of the
// same sizes on every keystroke, and fresh pages cost a fault each. Never fails.
void keep_freed_memory();

// The desktop work area of the primary monitor, when it can be read.
std::optional<WorkArea> desktop_work_area();

// A modal error message with no owner window: the start failure, and an export that could not
// be written.
void show_error_message(std::string_view caption, std::string_view text);

// Lets tests see the error messages without a window: while a hook is set, show_error_message
// hands it the caption and the text and shows nothing. An empty hook restores the message box.
using ErrorMessageHook = std::function<void(std::string_view caption, std::string_view text)>;
inline ErrorMessageHook& error_message_hook_for_tests() {
    static ErrorMessageHook hook;
    return hook;
}
inline void set_error_message_hook_for_tests(ErrorMessageHook hook) {
    error_message_hook_for_tests() = std::move(hook);
}

// A path as UTF-8 text for a message: on Windows its UTF-16 converted (an unpaired surrogate
// becomes U+FFFD), elsewhere its bytes as they are.
std::string path_display_text(const std::filesystem::path& path);

// The user's preferred user-interface languages, most preferred first (tags like "de-DE").
std::vector<std::string> preferred_ui_languages();

// The folder that stands for APPDATA: the APPDATA variable; on Linux, when it is not set, the
// user's configuration folder (XDG_CONFIG_HOME, else ~/.config).
std::optional<std::filesystem::path> app_data_dir();

// System fonts read at start as fallbacks for Chinese, Japanese and Korean, in this order.
struct FallbackFont {
    std::string name;
    std::filesystem::path path;
    int face_index = 0;  // face inside a collection (.ttc)
};
std::vector<FallbackFont> cjk_fallback_fonts();

// Native file dialogs. Both block the calling (user-interface) thread until the dialog closes
// and give the chosen path, or nothing when the user cancelled.
struct FileFilter {
    std::string name;                     // shown as given
    std::vector<std::string> extensions;  // without the dot; "*" matches every file
};
std::optional<std::filesystem::path> open_file_dialog(std::span<const FileFilter> filters);
std::optional<std::filesystem::path> save_file_dialog(std::span<const FileFilter> filters,
                                                      std::string_view default_name,
                                                      std::string_view default_extension);

// Lets tests answer both dialogs without a window: while a hook is set, the dialogs return what
// it returns (`save` tells which dialog asked) and show nothing. An empty hook restores them.
struct FileDialogRequest {
    bool save = false;
    std::span<const FileFilter> filters;
    std::string_view default_name;       // save only
    std::string_view default_extension;  // save only
};
using FileDialogHook = std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)>;
inline FileDialogHook& file_dialog_hook_for_tests() {
    static FileDialogHook hook;
    return hook;
}
inline void set_file_dialog_answer_for_tests(FileDialogHook hook) {
    file_dialog_hook_for_tests() = std::move(hook);
}

}  // namespace tessar::platform
