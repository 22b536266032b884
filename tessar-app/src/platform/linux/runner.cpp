// The Linux runner: a GLFW window with an OpenGL 2.0 context, Dear ImGui's glfw and opengl3
// backends, and a frame loop that sleeps while nothing happens.
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/frame_settle.hpp"
#include "platform/linux/monitor_work_area.hpp"
#include "platform/linux/redraw_schedule.hpp"
#include "platform/modifier_release.hpp"
#include "platform/platform.hpp"
#include "platform/work_area_fit.hpp"

namespace tessar::platform {

namespace {

// Frame pacing while frames go on, for displays without vertical sync (Xvfb).
constexpr double frame_interval = 1.0 / 60.0;

std::string last_glfw_error;

void remember_glfw_error(int, const char* description) {
    last_glfw_error = description != nullptr ? description : "unknown GLFW error";
}

std::string with_glfw_error(std::string text) {
    if (!last_glfw_error.empty()) text += ": " + last_glfw_error;
    return text;
}

// The OpenGL version of the current context, as major * 10 + minor (20 for 2.0).
int current_gl_version() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (text == nullptr || std::sscanf(text, "%d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

class GlfwRunner final : public RunnerContext {
public:
    explicit GlfwRunner(GLFWwindow* window) : window_(window) {}

    void request_inner_size(float width, float height) override {
        pending_width_ = width;
        pending_height_ = height;
    }

    void request_repaint() override { schedule.request_repaint(); }

    float max_inner_height() const override {
        const std::optional<WorkArea> area = work_area();
        if (!area) return RunnerContext::max_inner_height();
        int left = 0, top = 0, right = 0, bottom = 0;
        glfwGetWindowFrameSize(window_, &left, &top, &right, &bottom);
        return static_cast<float>(max_inner_height_in(*area, top, bottom)) / screen_scale();
    }

    // Screen coordinates per logical pixel. X11 works in device pixels, so it is the monitor's
    // content scale; where the window system already scales (framebuffer larger than the window
    // in screen coordinates), screen coordinates are logical already.
    float screen_scale() const {
        int width = 0, height = 0, fb_width = 0, fb_height = 0;
        glfwGetWindowSize(window_, &width, &height);
        glfwGetFramebufferSize(window_, &fb_width, &fb_height);
        if (width > 0 && fb_width != width) return 1.0f;
        float x_scale = 1.0f, y_scale = 1.0f;
        glfwGetWindowContentScale(window_, &x_scale, &y_scale);
        return x_scale > 0.0f ? x_scale : 1.0f;
    }

    void apply_size_limits(float min_width, float min_height) {
        min_width_ = min_width;
        min_height_ = min_height;
        const float scale = screen_scale();
        glfwSetWindowSizeLimits(window_, static_cast<int>(std::lround(min_width * scale)),
                                static_cast<int>(std::lround(min_height * scale)), GLFW_DONT_CARE,
                                GLFW_DONT_CARE);
    }

    void on_scale_changed() { apply_size_limits(min_width_, min_height_); }

    void note_input() {
        schedule.note_input();
        settle.note_input();
    }

    RedrawSchedule schedule;
    ModifierReleaseHold modifier_hold;
    FrameSettle settle;

    // The inner size the app asked for during the frame, applied once the frame is drawn.
    void apply_pending_size() {
        if (pending_width_ <= 0.0f || pending_height_ <= 0.0f) return;
        const float scale = screen_scale();
        const int width = static_cast<int>(std::lround(pending_width_ * scale));
        const int height = static_cast<int>(std::lround(pending_height_ * scale));
        pending_width_ = pending_height_ = 0.0f;
        int current_width = 0, current_height = 0;
        glfwGetWindowSize(window_, &current_width, &current_height);
        if (width == current_width && height == current_height) return;
        // A window that would pass the bottom of the work area moves up first.
        if (const std::optional<WorkArea> area = work_area()) {
            int x = 0, y = 0, left = 0, top = 0, right = 0, bottom = 0;
            glfwGetWindowPos(window_, &x, &y);
            glfwGetWindowFrameSize(window_, &left, &top, &right, &bottom);
            const int outer_top = fitted_outer_top(*area, y - top, height + top + bottom);
            if (outer_top != y - top) glfwSetWindowPos(window_, x, outer_top + top);
        }
        glfwSetWindowSize(window_, width, height);
    }

private:
    // The work area of the monitor that holds the window's centre (GLFW tells a windowed
    // window's monitor no other way).
    std::optional<WorkArea> work_area() const {
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        std::vector<WorkArea> areas;
        for (int i = 0; i < count; ++i) {
            if (const std::optional<WorkArea> area = linux_glfw::monitor_work_area(monitors[i])) {
                areas.push_back(*area);
            }
        }
        int x = 0, y = 0, width = 0, height = 0;
        glfwGetWindowPos(window_, &x, &y);
        glfwGetWindowSize(window_, &width, &height);
        return work_area_at(areas, x + width / 2, y + height / 2);
    }

    GLFWwindow* window_;
    float pending_width_ = 0.0f;
    float pending_height_ = 0.0f;
    float min_width_ = 0.0f;
    float min_height_ = 0.0f;
};

GlfwRunner& runner_of(GLFWwindow* window) {
    return *static_cast<GlfwRunner*>(glfwGetWindowUserPointer(window));
}

// Our own callbacks in front of the backend's: they note that input came (so a frame follows) and
// turn screen coordinates into logical pixels.
void install_callbacks(GLFWwindow* window) {
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        runner_of(w).note_input();
        ImGui_ImplGlfw_WindowFocusCallback(w, focused);
    });
    glfwSetCursorEnterCallback(window, [](GLFWwindow* w, int entered) {
        runner_of(w).note_input();
        ImGui_ImplGlfw_CursorEnterCallback(w, entered);
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        GlfwRunner& runner = runner_of(w);
        runner.note_input();
        const double scale = runner.screen_scale();
        ImGui_ImplGlfw_CursorPosCallback(w, x / scale, y / scale);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        runner_of(w).note_input();
        ImGui_ImplGlfw_MouseButtonCallback(w, button, action, mods);
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double x, double y) {
        runner_of(w).note_input();
        ImGui_ImplGlfw_ScrollCallback(w, x, y);
    });
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        runner_of(w).note_input();
        ImGui_ImplGlfw_KeyCallback(w, key, scancode, action, mods);
    });
    glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int c) {
        runner_of(w).note_input();
        ImGui_ImplGlfw_CharCallback(w, c);
    });
    glfwSetMonitorCallback(ImGui_ImplGlfw_MonitorCallback);
    // Not input, but the picture must be drawn again.
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { runner_of(w).note_input(); });
    glfwSetFramebufferSizeCallback(window,
                                   [](GLFWwindow* w, int, int) { runner_of(w).note_input(); });
    glfwSetWindowContentScaleCallback(window, [](GLFWwindow* w, float, float) {
        GlfwRunner& runner = runner_of(w);
        runner.on_scale_changed();
        runner.note_input();
    });
}

// The backend sets the display size in screen coordinates; Dear ImGui works in logical pixels,
// and the framebuffer scale carries the rest so that fonts are rasterised at full resolution.
void use_logical_pixels(GLFWwindow* window, float scale) {
    int width = 0, height = 0, fb_width = 0, fb_height = 0;
    glfwGetWindowSize(window, &width, &height);
    glfwGetFramebufferSize(window, &fb_width, &fb_height);
    if (width <= 0 || height <= 0) return;  // minimised: keep the last values
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width) / scale, static_cast<float>(height) / scale);
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(fb_width) / io.DisplaySize.x,
                                        static_cast<float>(fb_height) / io.DisplaySize.y);
}

void draw_frame(GLFWwindow* window, GlfwRunner& runner, AppInterface& app) {
    runner.schedule.frame_started();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    use_logical_pixels(window, runner.screen_scale());
    runner.modifier_hold.hold();
    ImGui::NewFrame();
    runner.modifier_hold.release();
    app.update(runner);
    ImGui::Render();
    if (runner.settle.another_frame_due(*ImGui::GetDrawData())) runner.request_repaint();

    int fb_width = 0, fb_height = 0;
    glfwGetFramebufferSize(window, &fb_width, &fb_height);
    glViewport(0, 0, fb_width, fb_height);
    const std::array<float, 4> clear = app.clear_color();
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
    runner.apply_pending_size();
}

void run_loop(GLFWwindow* window, GlfwRunner& runner, AppInterface& app) {
    const double save_interval = app.auto_save_interval_seconds();
    double next_save = save_interval > 0.0 ? glfwGetTime() + save_interval : 0.0;
    double last_frame = -frame_interval;
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        double now = glfwGetTime();
        if (runner.schedule.busy(now)) {
            glfwWaitEventsTimeout(std::max(0.0, last_frame + frame_interval - now));
        } else if (next_save > 0.0) {
            // Idle: nothing to do until input comes or the periodic save is due.
            glfwWaitEventsTimeout(std::max(0.001, next_save - now));
        } else {
            glfwWaitEvents();
        }
        if (glfwWindowShouldClose(window) != GLFW_FALSE) break;
        now = glfwGetTime();
        if (next_save > 0.0 && now >= next_save) {
            app.save();
            next_save = now + save_interval;
        }
        if (!runner.schedule.frame_due(now)) continue;
        last_frame = now;
        draw_frame(window, runner, app);
    }
}

// Owns GLFW, the window and the Dear ImGui context for one run; tears down in reverse order.
struct Session {
    GLFWwindow* window = nullptr;
    bool imgui_context = false;
    bool glfw_backend = false;
    bool opengl_backend = false;

    ~Session() {
        if (opengl_backend) ImGui_ImplOpenGL3_Shutdown();
        if (glfw_backend) ImGui_ImplGlfw_Shutdown();
        if (imgui_context) ImGui::DestroyContext();
        if (window != nullptr) glfwDestroyWindow(window);
        glfwTerminate();
    }
};

}  // namespace

std::expected<void, std::string> run_native(std::string_view app_name, const WindowOptions& options,
                                            const AppCreator& create) {
    (void)app_name;  // the window title and class carry the name on Linux
    last_glfw_error.clear();
    glfwSetErrorCallback(remember_glfw_error);
    if (glfwInit() != GLFW_TRUE) {
        return std::unexpected(with_glfw_error("could not initialise the window system"));
    }
    Session session;

    // OpenGL 2.0 is the floor; ask for no more, so that any driver that has it will do.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, options.app_id.c_str());
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, options.app_id.c_str());
#ifdef GLFW_WAYLAND_APP_ID
    glfwWindowHintString(GLFW_WAYLAND_APP_ID, options.app_id.c_str());
#endif

    // The size is in logical pixels; GLFW_SCALE_TO_MONITOR scales it where the screen needs it.
    session.window = glfwCreateWindow(static_cast<int>(std::lround(options.inner_width)),
                                      static_cast<int>(std::lround(options.inner_height)),
                                      options.title.c_str(), nullptr, nullptr);
    if (session.window == nullptr) {
        return std::unexpected(with_glfw_error("could not create a window with an OpenGL 2.0 context"));
    }
    GLFWwindow* window = session.window;
    glfwMakeContextCurrent(window);
    const int gl_version = current_gl_version();
    if (gl_version < 20) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return std::unexpected("the OpenGL context has version " +
                               std::string(version != nullptr ? version : "unknown"));
    }
    glfwSwapInterval(1);

    GlfwRunner runner(window);
    glfwSetWindowUserPointer(window, &runner);

    if (!options.icon.pixels.empty()) {
        GLFWimage image{options.icon.width, options.icon.height,
                        const_cast<unsigned char*>(options.icon.pixels.data())};
        glfwSetWindowIcon(window, 1, &image);
    }
    runner.apply_size_limits(options.min_inner_width, options.min_inner_height);
    // The position is that of the outer frame's top-left corner, as on Windows, in the work
    // area's own pixels, unscaled; only the size is logical. GLFW places the inner area, so the
    // frame the window manager will draw is added (GLFW asks for its size before the window is
    // shown).
    int frame_left = 0, frame_top = 0, frame_right = 0, frame_bottom = 0;
    glfwGetWindowFrameSize(window, &frame_left, &frame_top, &frame_right, &frame_bottom);
    glfwSetWindowPos(window, static_cast<int>(std::lround(options.pos_x)) + frame_left,
                     static_cast<int>(std::lround(options.pos_y)) + frame_top);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    session.imgui_context = true;
    ImGui::GetIO().IniFilename = nullptr;  // the settings file is the only file written
    ImGui::GetIO().LogFilename = nullptr;
    if (!ImGui_ImplGlfw_InitForOpenGL(window, false)) {
        return std::unexpected(std::string("could not set up Dear ImGui's GLFW backend"));
    }
    session.glfw_backend = true;
    install_callbacks(window);
    if (!ImGui_ImplOpenGL3_Init("#version 110")) {
        return std::unexpected(std::string("could not set up Dear ImGui's OpenGL renderer"));
    }
    session.opengl_backend = true;

    CreationContext creation{runner};
    std::unique_ptr<AppInterface> app = create(creation);

    glfwShowWindow(window);
    draw_frame(window, runner, *app);
    run_loop(window, runner, *app);

    app->on_exit();
    app.reset();  // while the GL context and Dear ImGui still exist
    return {};
}

}  // namespace tessar::platform
