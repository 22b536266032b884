// The Linux runner: a GLFW window with an OpenGL 2.0 context, Dear ImGui's glfw and opengl3
// backends, and a frame loop that sleeps while nothing happens.
//
// Nothing in a frame waits on the window manager or asks the X server about the window's place:
// the position, sizes, frame extents, work areas and content scale are read when GLFW reports a
// change (position, size, content scale, monitors, focus, iconified) and kept. A window that is
// iconified, or unmapped because another desktop is shown, draws no frames and is not resized.
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_rhythm.hpp"
#include "platform/gl_requirements.hpp"
#include "platform/linux/frame_extents.hpp"
#include "platform/linux/monitor_work_area.hpp"
#include "platform/modifier_release.hpp"
#include "platform/runner.hpp"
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

// Why the current context will not do for the renderer, or nothing.
std::optional<std::string> gl_shortfall() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return gl_context_shortfall(version, renderer,
                                glfwExtensionSupported("GL_ARB_vertex_array_object") == GLFW_TRUE);
}

// The window's place as GLFW last reported it, in screen coordinates.
struct WindowGeometry {
    int x = 0, y = 0;  // the inner area's corner
    int width = 0, height = 0;
    int fb_width = 0, fb_height = 0;
    linux_glfw::FrameExtents frame;
    std::vector<WorkArea> work_areas;
    // Screen coordinates per logical pixel. X11 works in device pixels, so it is the monitor's
    // content scale; where the window system already scales (the framebuffer larger than the
    // window in screen coordinates, told once at start), screen coordinates are logical already.
    float scale = 1.0f;
    bool system_scales = false;
    bool shown = true;
};

class GlfwRunner final : public RunnerContext {
public:
    explicit GlfwRunner(GLFWwindow* window) : window_(window) {}

    void request_inner_size(float width, float height) override {
        pending_width_ = width;
        pending_height_ = height;
    }

    void request_repaint() override { rhythm.schedule.request_repaint(); }

    float max_inner_height() const override {
        const std::optional<WorkArea> area = work_area();
        if (!area) return RunnerContext::max_inner_height();
        return static_cast<float>(max_inner_height_in(*area, geometry_.frame.top, geometry_.frame.bottom)) /
               geometry_.scale;
    }

    const WindowGeometry& geometry() const { return geometry_; }

    // Once, before the window is shown: everything is read afresh.
    void read_geometry(const linux_glfw::FrameExtents& frame) {
        glfwGetWindowPos(window_, &geometry_.x, &geometry_.y);
        glfwGetWindowSize(window_, &geometry_.width, &geometry_.height);
        glfwGetFramebufferSize(window_, &geometry_.fb_width, &geometry_.fb_height);
        geometry_.system_scales = geometry_.width > 0 && geometry_.fb_width != geometry_.width;
        geometry_.frame = frame;
        read_work_areas();
        read_scale();
    }

    void moved(int x, int y) {
        geometry_.x = x;
        geometry_.y = y;
        read_surroundings();
    }
    void resized(int width, int height) {
        geometry_.width = width;
        geometry_.height = height;
    }
    void framebuffer_resized(int width, int height) {
        geometry_.fb_width = width;
        geometry_.fb_height = height;
    }
    void shown_or_hidden(bool shown) { geometry_.shown = shown; }
    // The frame and the work areas: read again on a move, a focus change and a monitor change.
    void read_surroundings() {
        if (const auto frame = linux_glfw::read_frame_extents(window_)) geometry_.frame = *frame;
        read_work_areas();
    }
    void read_scale() {
        float x_scale = 1.0f, y_scale = 1.0f;
        glfwGetWindowContentScale(window_, &x_scale, &y_scale);
        geometry_.scale = geometry_.system_scales || x_scale <= 0.0f ? 1.0f : x_scale;
        apply_size_limits(min_width_, min_height_);
    }

    void apply_size_limits(float min_width, float min_height) {
        min_width_ = min_width;
        min_height_ = min_height;
        glfwSetWindowSizeLimits(window_, static_cast<int>(std::lround(min_width * geometry_.scale)),
                                static_cast<int>(std::lround(min_height * geometry_.scale)),
                                GLFW_DONT_CARE, GLFW_DONT_CARE);
    }

    void note_input() { rhythm.note_input(); }

    FrameRhythm rhythm;
    ModifierReleaseHold modifier_hold;

    // The inner size the app asked for during the frame, applied once the frame is drawn.
    void apply_pending_size() {
        if (pending_width_ <= 0.0f || pending_height_ <= 0.0f) return;
        const int width = static_cast<int>(std::lround(pending_width_ * geometry_.scale));
        const int height = static_cast<int>(std::lround(pending_height_ * geometry_.scale));
        pending_width_ = pending_height_ = 0.0f;
        if (!geometry_.shown) return;
        if (width == geometry_.width && height == geometry_.height) return;
        // Asked already, and the window manager has not answered yet (or will not give it).
        if (width == asked_width_ && height == asked_height_ && geometry_.width == given_width_ &&
            geometry_.height == given_height_) {
            return;
        }
        asked_width_ = width;
        asked_height_ = height;
        given_width_ = geometry_.width;
        given_height_ = geometry_.height;
        // A window that would pass the bottom of the work area moves up first.
        if (const std::optional<WorkArea> area = work_area()) {
            const linux_glfw::FrameExtents& frame = geometry_.frame;
            const int outer_top = fitted_outer_top(*area, geometry_.y - frame.top,
                                                   height + frame.top + frame.bottom);
            if (outer_top != geometry_.y - frame.top) {
                glfwSetWindowPos(window_, geometry_.x, outer_top + frame.top);
            }
        }
        glfwSetWindowSize(window_, width, height);
    }

private:
    void read_work_areas() {
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        geometry_.work_areas.clear();
        for (int i = 0; i < count; ++i) {
            if (const std::optional<WorkArea> area = linux_glfw::monitor_work_area(monitors[i])) {
                geometry_.work_areas.push_back(*area);
            }
        }
    }

    // The work area of the monitor that holds the window's centre (GLFW tells a windowed
    // window's monitor no other way).
    std::optional<WorkArea> work_area() const {
        return work_area_at(geometry_.work_areas, geometry_.x + geometry_.width / 2,
                            geometry_.y + geometry_.height / 2);
    }

    GLFWwindow* window_;
    WindowGeometry geometry_;
    float pending_width_ = 0.0f;
    float pending_height_ = 0.0f;
    int asked_width_ = 0, asked_height_ = 0, given_width_ = 0, given_height_ = 0;
    float min_width_ = 0.0f;
    float min_height_ = 0.0f;
};

GlfwRunner& runner_of(GLFWwindow* window) {
    return *static_cast<GlfwRunner*>(glfwGetWindowUserPointer(window));
}

// Our own callbacks in front of the backend's: they note that input came (so a frame follows),
// keep the window's geometry and turn screen coordinates into logical pixels.
void install_input_callbacks(GLFWwindow* window) {
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        GlfwRunner& runner = runner_of(w);
        runner.read_surroundings();
        runner.note_input();
        ImGui_ImplGlfw_WindowFocusCallback(w, focused);
    });
    glfwSetCursorEnterCallback(window, [](GLFWwindow* w, int entered) {
        GlfwRunner& runner = runner_of(w);
        runner.note_input();
        ImGui_ImplGlfw_CursorEnterCallback(w, entered);
        // The backend puts the pointer back where it last saw it, which is where it polled it
        // outside the window while the window had the keyboard; and GLFW reports no position on
        // entering at the very point where the pointer left (two lists at the same place in
        // two modes, for instance). Without the position read here, a click there would land
        // outside the window.
        if (entered) {
            double x = 0.0, y = 0.0;
            glfwGetCursorPos(w, &x, &y);
            const double scale = runner.geometry().scale;
            ImGui_ImplGlfw_CursorPosCallback(w, x / scale, y / scale);
        }
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        GlfwRunner& runner = runner_of(w);
        runner.note_input();
        const double scale = runner.geometry().scale;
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
}

// Not input, but the window's place changed or the picture must be drawn again.
void install_window_callbacks(GLFWwindow* window) {
    glfwSetMonitorCallback([](GLFWmonitor* monitor, int event) {
        if (GLFWwindow* current = glfwGetCurrentContext()) {
            runner_of(current).read_surroundings();
            runner_of(current).note_input();
        }
        ImGui_ImplGlfw_MonitorCallback(monitor, event);
    });
    glfwSetWindowPosCallback(window, [](GLFWwindow* w, int x, int y) { runner_of(w).moved(x, y); });
    glfwSetWindowSizeCallback(window, [](GLFWwindow* w, int width, int height) {
        runner_of(w).resized(width, height);
    });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
        GlfwRunner& runner = runner_of(w);
        runner.shown_or_hidden(iconified == GLFW_FALSE);
        runner.rhythm.picture_lost();
        runner.note_input();
    });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) {
        GlfwRunner& runner = runner_of(w);
        runner.rhythm.picture_lost();
        runner.note_input();
    });
    glfwSetFramebufferSizeCallback(window, [](GLFWwindow* w, int width, int height) {
        GlfwRunner& runner = runner_of(w);
        runner.framebuffer_resized(width, height);
        runner.rhythm.picture_lost();
        runner.note_input();
    });
    glfwSetWindowContentScaleCallback(window, [](GLFWwindow* w, float, float) {
        GlfwRunner& runner = runner_of(w);
        runner.read_scale();
        runner.note_input();
    });
}

// The backend sets the display size in screen coordinates; Dear ImGui works in logical pixels,
// and the framebuffer scale carries the rest so that fonts are rasterised at full resolution.
// Sizes and scale come from the kept geometry, so all three belong to the same moment.
void use_logical_pixels(const WindowGeometry& geometry) {
    if (geometry.width <= 0 || geometry.height <= 0) return;  // minimised: keep the last values
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(geometry.width) / geometry.scale,
                            static_cast<float>(geometry.height) / geometry.scale);
    io.DisplayFramebufferScale = ImVec2(static_cast<float>(geometry.fb_width) / io.DisplaySize.x,
                                        static_cast<float>(geometry.fb_height) / io.DisplaySize.y);
}

void draw_frame(GLFWwindow* window, GlfwRunner& runner, AppInterface& app) {
    const double frame_time = glfwGetTime();
    runner.rhythm.schedule.frame_started();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    use_logical_pixels(runner.geometry());
    app.raw_input_hook();
    runner.modifier_hold.hold();
    ImGui::NewFrame();
    runner.modifier_hold.release();
    app.update(runner);
    ImGui::Render();
    if (!runner.rhythm.frame_drawn(*ImGui::GetDrawData(), frame_time)) {
        runner.apply_pending_size();
        return;
    }

    glViewport(0, 0, runner.geometry().fb_width, runner.geometry().fb_height);
    const std::array<float, 4> clear = app.clear_color();
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(window);
    runner.apply_pending_size();
}

// Waits for the next event, or for the next frame while frames go on or a timed change is due.
void wait_for_work(const GlfwRunner& runner, double last_frame) {
    const RedrawSchedule& schedule = runner.rhythm.schedule;
    const double now = glfwGetTime();
    if (!runner.geometry().shown) {
        glfwWaitEvents();  // nothing is drawn until the window is back
    } else if (schedule.busy(now)) {
        glfwWaitEventsTimeout(std::max(0.0, last_frame + frame_interval - now));
    } else if (std::isfinite(schedule.next_wake())) {
        glfwWaitEventsTimeout(std::max(0.001, schedule.next_wake() - now));
    } else {
        glfwWaitEvents();
    }
}

void run_loop(GLFWwindow* window, GlfwRunner& runner, AppInterface& app) {
    double last_frame = -frame_interval;
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        wait_for_work(runner, last_frame);
        if (glfwWindowShouldClose(window) != GLFW_FALSE) break;
        const double now = glfwGetTime();
        if (!runner.geometry().shown || !runner.rhythm.schedule.frame_due(now)) continue;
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

// Creates the hidden window with its OpenGL 2.0 context, current on this thread.
std::expected<GLFWwindow*, std::string> create_window(const WindowOptions& options) {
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
    GLFWwindow* window = glfwCreateWindow(static_cast<int>(std::lround(options.inner_width)),
                                          static_cast<int>(std::lround(options.inner_height)),
                                          options.title.c_str(), nullptr, nullptr);
    if (window == nullptr) {
        return std::unexpected(with_glfw_error("could not create a window with an OpenGL 2.0 context"));
    }
    glfwMakeContextCurrent(window);
    return window;
}

// Gives the hidden window its icon, its minimum size and its place. The position asked for is
// the outer frame's corner that centres the unscaled window on the work area; the scaled window
// keeps that centre and moves inside the work area of its monitor. GLFW places the inner area,
// so the frame the window manager will draw is added; GLFW asks the window manager for that frame
// while the window is hidden, once, here.
void prepare_window(GLFWwindow* window, GlfwRunner& runner, const WindowOptions& options) {
    if (!options.icon.pixels.empty()) {
        GLFWimage image{options.icon.width, options.icon.height,
                        const_cast<unsigned char*>(options.icon.pixels.data())};
        glfwSetWindowIcon(window, 1, &image);
    }
    linux_glfw::FrameExtents frame;
    glfwGetWindowFrameSize(window, &frame.left, &frame.top, &frame.right, &frame.bottom);
    runner.read_geometry(frame);
    runner.apply_size_limits(options.min_inner_width, options.min_inner_height);

    const WindowGeometry& geometry = runner.geometry();
    const double centre_x = options.pos_x + options.inner_width / 2.0;
    const double centre_y = options.pos_y + options.inner_height / 2.0;
    OuterCorner corner{static_cast<std::int32_t>(std::lround(options.pos_x)),
                       static_cast<std::int32_t>(std::lround(options.pos_y))};
    if (const std::optional<WorkArea> area =
            work_area_at(geometry.work_areas, static_cast<std::int32_t>(std::lround(centre_x)),
                         static_cast<std::int32_t>(std::lround(centre_y)))) {
        corner = start_outer_corner(*area, centre_x, centre_y, geometry.width, geometry.height,
                                    geometry.width + frame.left + frame.right,
                                    geometry.height + frame.top + frame.bottom);
    }
    glfwSetWindowPos(window, corner.left + frame.left, corner.top + frame.top);
    runner.moved(corner.left + frame.left, corner.top + frame.top);
}

// Dear ImGui's context and backends, with our callbacks in front of the GLFW backend's.
std::expected<void, std::string> start_imgui(Session& session, GLFWwindow* window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    session.imgui_context = true;
    ImGui::GetIO().IniFilename = nullptr;  // the settings file is the only file written
    ImGui::GetIO().LogFilename = nullptr;
    if (!ImGui_ImplGlfw_InitForOpenGL(window, false)) {
        return std::unexpected(std::string("could not set up Dear ImGui's GLFW backend"));
    }
    session.glfw_backend = true;
    install_input_callbacks(window);
    install_window_callbacks(window);
    if (!ImGui_ImplOpenGL3_Init("#version 110")) {
        return std::unexpected(std::string("could not set up Dear ImGui's OpenGL renderer"));
    }
    session.opengl_backend = true;
    return {};
}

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
    const std::expected<GLFWwindow*, std::string> window = create_window(options);
    if (!window) return std::unexpected(window.error());
    session.window = *window;
    if (const std::optional<std::string> shortfall = gl_shortfall()) {
        return std::unexpected(*shortfall);
    }
    glfwSwapInterval(1);

    GlfwRunner runner(session.window);
    glfwSetWindowUserPointer(session.window, &runner);
    prepare_window(session.window, runner, options);
    if (auto started = start_imgui(session, session.window); !started) return started;

    CreationContext creation{runner};
    std::unique_ptr<AppInterface> app = create(creation);

    glfwShowWindow(session.window);
    draw_frame(session.window, runner, *app);
    run_loop(session.window, runner, *app);

    app->on_exit();
    app.reset();  // while the GL context and Dear ImGui still exist
    return {};
}

}  // namespace tessar::platform
