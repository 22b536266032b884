// The Windows runner: a Win32 window with a WGL context, driven through Dear ImGui's win32 and
// opengl3 backends.
//
// Dear ImGui works in logical pixels here, as on every platform: io.DisplaySize is the client
// area divided by the window's DPI scale and io.DisplayFramebufferScale carries the scale, so
// fonts are rasterised for the physical pixels and the UI stays crisp at 150 %. The win32
// backend reports mouse positions in physical pixels; each of its position events is followed at
// once by the same position in logical pixels, which is the one Dear ImGui keeps.
#include "platform/windows/win32.hpp"

#include <GL/gl.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_win32.h>

#include "platform/frame_rhythm.hpp"
#include "platform/gl_requirements.hpp"
#include "platform/modifier_release.hpp"
#include "platform/runner.hpp"
#include "platform/windows/dpi.hpp"
#include "platform/windows/icon.hpp"
#include "platform/windows/main_window.hpp"
#include "platform/windows/text.hpp"
#include "platform/work_area_fit.hpp"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND window, UINT message,
                                                             WPARAM wparam, LPARAM lparam);

namespace tessar::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr DWORD window_style = WS_OVERLAPPEDWINDOW;
constexpr DWORD window_ex_style = WS_EX_APPWINDOW;

// Frames are paced by the clock, for drivers that ignore the swap interval. A frame due
// within the slack is drawn at once: a wait that short would last a whole scheduler tick.
constexpr auto frame_interval = std::chrono::microseconds(16'667);
constexpr auto frame_slack = std::chrono::milliseconds(2);
// A frame that input brings after a long sleep must not advance Dear ImGui's timers (hover
// delays, double-click times) by the whole sleep. A frame that a timer of Dear ImGui's own asked
// for (a cursor blink, a tooltip's delay) advances them by the time that really passed.
constexpr float max_frame_seconds = 0.1f;

// Timer of the frames drawn while the user moves or sizes the window (a modal system loop).
constexpr UINT_PTR sizing_timer = 1;

// Where the backend believes the mouse is tracked (none, client area, non-client area).
enum class MouseArea { None, Client, NonClient };

bool is_input_message(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_IME_STARTCOMPOSITION && message <= WM_IME_KEYLAST) ||
           (message >= WM_IME_SETCONTEXT && message <= WM_IME_KEYUP) ||
           message == WM_MOUSELEAVE || message == WM_NCMOUSEMOVE || message == WM_NCMOUSELEAVE ||
           message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_ACTIVATE ||
           message == WM_SIZE || message == WM_DPICHANGED || message == WM_DISPLAYCHANGE ||
           message == WM_INPUTLANGCHANGE || message == WM_SETTINGCHANGE ||
           message == WM_CAPTURECHANGED || message == WM_SHOWWINDOW;
}

int to_pixels(float logical, float scale) {
    return static_cast<int>(std::lround(static_cast<double>(logical) * scale));
}

// Dear ImGui asks for the IME windows next to the text cursor, in logical pixels.
void set_ime_data(ImGuiContext*, ImGuiViewport* viewport, ImGuiPlatformImeData* data) {
    HWND window = static_cast<HWND>(viewport->PlatformHandleRaw);
    if (window == nullptr || !data->WantVisible) {
        return;
    }
    HIMC ime = ImmGetContext(window);
    if (ime == nullptr) {
        return;
    }
    const float scale = viewport->FramebufferScale.x > 0 ? viewport->FramebufferScale.x : 1.0f;
    const POINT cursor{to_pixels(data->InputPos.x - viewport->Pos.x, scale),
                       to_pixels(data->InputPos.y - viewport->Pos.y, scale)};
    COMPOSITIONFORM composition{};
    composition.dwStyle = CFS_FORCE_POSITION;
    composition.ptCurrentPos = cursor;
    ImmSetCompositionWindow(ime, &composition);
    // The candidate list opens below the line, never over it.
    CANDIDATEFORM candidates{};
    candidates.dwIndex = 0;
    candidates.dwStyle = CFS_EXCLUDE;
    candidates.ptCurrentPos = cursor;
    candidates.rcArea = RECT{cursor.x, cursor.y, cursor.x + 1,
                             cursor.y + to_pixels(data->InputLineHeight, scale)};
    ImmSetCandidateWindow(ime, &candidates);
    ImmReleaseContext(window, ime);
}

// Groups the taskbar buttons of the program under its application id.
void set_app_user_model_id(const std::string& app_id) {
    if (app_id.empty()) {
        return;
    }
    using SetIdFn = HRESULT(WINAPI*)(PCWSTR);
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    if (shell == nullptr) {
        shell = LoadLibraryW(L"shell32.dll");
    }
    if (shell == nullptr) {
        return;
    }
    const auto set_id = reinterpret_cast<SetIdFn>(reinterpret_cast<void*>(
        GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID")));
    if (set_id != nullptr) {
        set_id(windows::widen(app_id).c_str());
    }
}

// wglGetProcAddress reports a missing function as null or as one of a few small values.
PROC gl_function(const char* name) {
    PROC function = wglGetProcAddress(name);
    const auto value = reinterpret_cast<std::intptr_t>(function);
    return (value >= -1 && value <= 3) ? nullptr : function;
}

class Win32Runner final : public RunnerContext {
public:
    Win32Runner() = default;
    Win32Runner(const Win32Runner&) = delete;
    Win32Runner& operator=(const Win32Runner&) = delete;
    ~Win32Runner() override;

    std::expected<void, std::string> open(std::string_view app_name, const WindowOptions& options);
    void run(const AppCreator& create);

    void request_inner_size(float width, float height) override;
    void request_repaint() override { rhythm_.schedule.request_repaint(); }
    float max_inner_height() const override;

private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    std::optional<LRESULT> handle_sizing(UINT message, WPARAM wparam, LPARAM lparam);
    std::optional<LRESULT> handle_lifetime(UINT message, WPARAM wparam);
    void place_at_start(const WindowOptions& options);
    // Seconds on the frame clock, for the redraw schedule.
    static double seconds(Clock::time_point when) {
        return std::chrono::duration<double>(when.time_since_epoch()).count();
    }
    void wait_for_messages(Clock::time_point now);
    std::expected<void, std::string> create_gl_context();
    void follow_backend_mouse(UINT message, LPARAM lparam);
    void correct_polled_mouse();
    void draw_frame();
    void apply_requested_size();
    void finish_app();
    float scale() const { return windows::dpi_scale(dpi_); }
    SIZE outer_size(float logical_width, float logical_height, UINT dpi) const;
    std::optional<WorkArea> work_area() const;
    // What the outer frame adds above and below the client area, in screen pixels.
    std::pair<LONG, LONG> frame_above_below() const;

    HINSTANCE instance_ = nullptr;
    std::wstring class_name_;
    bool class_registered_ = false;
    HICON big_icon_ = nullptr;
    HICON small_icon_ = nullptr;
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    HGLRC gl_ = nullptr;
    ImGuiContext* imgui_ = nullptr;
    bool win32_backend_ = false;
    bool gl_backend_ = false;

    UINT dpi_ = windows::base_dpi;
    float min_inner_width_ = 0;
    float min_inner_height_ = 0;
    MouseArea mouse_area_ = MouseArea::None;

    std::unique_ptr<AppInterface> app_;
    bool exited_ = false;
    bool close_requested_ = false;
    bool in_frame_ = false;
    bool sizing_ = false;
    std::optional<ImVec2> requested_size_;
    ModifierReleaseHold modifier_hold_;
    FrameRhythm rhythm_;
    bool timed_frame_ = false;  // the frame being drawn was asked for by a timer, not by input
    // The last size asked of the system and the client size it gave: a size it will not give
    // (larger than the screen, smaller than the minimum) is not asked for again every frame.
    SIZE last_size_asked_{};
    SIZE last_size_given_{};
    Clock::time_point last_frame_start_{};
};

Win32Runner::~Win32Runner() {
    if (app_ != nullptr) {
        app_.reset();  // while its GL context is current: it may own textures
    }
    if (gl_backend_) {
        ImGui_ImplOpenGL3_Shutdown();
        gl_backend_ = false;
    }
    if (win32_backend_) {
        ImGui_ImplWin32_Shutdown();
        win32_backend_ = false;
    }
    if (imgui_ != nullptr) {
        ImGui::DestroyContext(imgui_);
        imgui_ = nullptr;
    }
    if (gl_ != nullptr) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(gl_);
    }
    if (window_ != nullptr) {
        // The last messages go to the default handling: this object is going away.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        windows::main_window() = nullptr;
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
        DestroyWindow(window_);
    }
    if (class_registered_) {
        UnregisterClassW(class_name_.c_str(), instance_);
    }
    if (big_icon_ != nullptr) {
        DestroyIcon(big_icon_);
    }
    if (small_icon_ != nullptr) {
        DestroyIcon(small_icon_);
    }
}

SIZE Win32Runner::outer_size(float logical_width, float logical_height, UINT dpi) const {
    const float s = windows::dpi_scale(dpi);
    return windows::outer_size_for_client(to_pixels(logical_width, s), to_pixels(logical_height, s),
                                          window_style, window_ex_style, dpi);
}

std::expected<void, std::string> Win32Runner::open(std::string_view app_name,
                                                   const WindowOptions& options) {
    windows::ensure_dpi_awareness();
    set_app_user_model_id(options.app_id);
    instance_ = GetModuleHandleW(nullptr);
    min_inner_width_ = options.min_inner_width;
    min_inner_height_ = options.min_inner_height;

    big_icon_ = windows::make_icon(options.icon, GetSystemMetrics(SM_CXICON));
    small_icon_ = windows::make_icon(options.icon, GetSystemMetrics(SM_CXSMICON));

    class_name_ = windows::widen(app_name);
    if (class_name_.empty()) {
        class_name_ = L"TessarineWindow";
    }
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;  // CS_OWNDC: the DC keeps the GL format
    window_class.lpfnWndProc = &Win32Runner::window_proc;
    window_class.hInstance = instance_;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hIcon = big_icon_;
    window_class.hIconSm = small_icon_;
    window_class.lpszClassName = class_name_.c_str();
    if (RegisterClassExW(&window_class) == 0) {
        return std::unexpected("cannot register the window class: " +
                               windows::error_text(GetLastError()));
    }
    class_registered_ = true;

    // The position is in screen pixels, the same pixels as the desktop work area it was
    // computed from; only the size is logical.
    const POINT corner{static_cast<LONG>(std::lround(options.pos_x)),
                       static_cast<LONG>(std::lround(options.pos_y))};
    dpi_ = windows::dpi_at(corner);
    const SIZE size = outer_size(options.inner_width, options.inner_height, dpi_);
    window_ = CreateWindowExW(window_ex_style, class_name_.c_str(),
                              windows::widen(options.title).c_str(), window_style, corner.x,
                              corner.y, size.cx, size.cy, nullptr, nullptr, instance_, this);
    if (window_ == nullptr) {
        return std::unexpected("cannot create the window: " + windows::error_text(GetLastError()));
    }
    windows::main_window() = window_;
    place_at_start(options);
    if (big_icon_ != nullptr) {
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
    }
    if (small_icon_ != nullptr) {
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
    }

    if (auto gl = create_gl_context(); !gl) {
        return gl;
    }

    IMGUI_CHECKVERSION();
    imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing is written but the program's own settings
    io.LogFilename = nullptr;
    if (!ImGui_ImplWin32_InitForOpenGL(window_)) {
        return std::unexpected(std::string("the Dear ImGui window backend did not start"));
    }
    win32_backend_ = true;
    // GLSL 1.10 is what OpenGL 2.0 guarantees.
    if (!ImGui_ImplOpenGL3_Init("#version 110")) {
        return std::unexpected(std::string("the Dear ImGui OpenGL backend did not start"));
    }
    gl_backend_ = true;
    ImGui::GetPlatformIO().Platform_SetImeDataFn = &set_ime_data;
    return {};
}

std::expected<void, std::string> Win32Runner::create_gl_context() {
    dc_ = GetDC(window_);
    if (dc_ == nullptr) {
        return std::unexpected("cannot get the window's device context: " +
                               windows::error_text(GetLastError()));
    }
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof(wanted);
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 32;
    wanted.cAlphaBits = 8;
    wanted.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc_, &wanted);
    if (format == 0) {
        return std::unexpected("no OpenGL pixel format for the window: " +
                               windows::error_text(GetLastError()));
    }
    PIXELFORMATDESCRIPTOR chosen{};
    DescribePixelFormat(dc_, format, sizeof(chosen), &chosen);
    if (!SetPixelFormat(dc_, format, &chosen)) {
        return std::unexpected("cannot set the OpenGL pixel format: " +
                               windows::error_text(GetLastError()));
    }
    gl_ = wglCreateContext(dc_);
    if (gl_ == nullptr) {
        return std::unexpected("cannot create an OpenGL context: " +
                               windows::error_text(GetLastError()));
    }
    if (!wglMakeCurrent(dc_, gl_)) {
        return std::unexpected("cannot make the OpenGL context current: " +
                               windows::error_text(GetLastError()));
    }

    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A function WGL offers is one the driver has, whatever the context's version says.
    const bool vertex_arrays =
        gl_function("glGenVertexArrays") != nullptr && gl_function("glBindVertexArray") != nullptr;
    if (const std::optional<std::string> shortfall =
            gl_context_shortfall(version, renderer, vertex_arrays)) {
        return std::unexpected(*shortfall);
    }
    using SwapIntervalFn = BOOL(WINAPI*)(int);
    if (const auto swap_interval = reinterpret_cast<SwapIntervalFn>(
            reinterpret_cast<void*>(gl_function("wglSwapIntervalEXT")))) {
        swap_interval(1);  // wait for the display, not for the CPU
    }
    return {};
}

LRESULT CALLBACK Win32Runner::window_proc(HWND window, UINT message, WPARAM wparam,
                                          LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Runner*>(create->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Runner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wparam, lparam);
    }
    return self->handle(message, wparam, lparam);
}

void Win32Runner::follow_backend_mouse(UINT message, LPARAM lparam) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        mouse_area_ = message == WM_MOUSEMOVE ? MouseArea::Client : MouseArea::NonClient;
        POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        if (message == WM_NCMOUSEMOVE && !ScreenToClient(window_, &point)) {
            return;  // the backend sent nothing either
        }
        const float s = scale();
        ImGui::GetIO().AddMousePosEvent(static_cast<float>(point.x) / s,
                                        static_cast<float>(point.y) / s);
        return;
    }
    case WM_MOUSELEAVE:
        if (mouse_area_ == MouseArea::Client) {
            mouse_area_ = MouseArea::None;
        }
        return;
    case WM_NCMOUSELEAVE:
        if (mouse_area_ == MouseArea::NonClient) {
            mouse_area_ = MouseArea::None;
        }
        return;
    case WM_DESTROY:
        mouse_area_ = MouseArea::None;
        return;
    default:
        return;
    }
}

// When the mouse is tracked nowhere, the backend polls the cursor once per frame while the
// window has the focus; that position is corrected the same way.
void Win32Runner::correct_polled_mouse() {
    const ImGuiIO& io = ImGui::GetIO();
    if (mouse_area_ != MouseArea::None || io.WantSetMousePos || GetForegroundWindow() != window_) {
        return;
    }
    POINT point{};
    if (GetCursorPos(&point) && ScreenToClient(window_, &point)) {
        const float s = scale();
        ImGui::GetIO().AddMousePosEvent(static_cast<float>(point.x) / s,
                                        static_cast<float>(point.y) / s);
    }
}

LRESULT Win32Runner::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    if (win32_backend_) {
        if (ImGui_ImplWin32_WndProcHandler(window_, message, wparam, lparam)) {
            return TRUE;
        }
        follow_backend_mouse(message, lparam);
    }
    if (is_input_message(message)) {
        rhythm_.note_input();
    }
    if (const std::optional<LRESULT> result = handle_sizing(message, wparam, lparam)) {
        return *result;
    }
    if (const std::optional<LRESULT> result = handle_lifetime(message, wparam)) {
        return *result;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // every pixel is drawn by OpenGL
    case WM_SYSCOMMAND:
        // A lone Alt press would enter the invisible menu bar and swallow the next key.
        if ((wparam & 0xfff0) == SC_KEYMENU && lparam == 0) {
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

// The window's size, its DPI, and the frames drawn while the user moves or sizes it (the system
// runs a modal loop of its own then, and only these messages reach the window).
std::optional<LRESULT> Win32Runner::handle_sizing(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        const SIZE minimum = outer_size(min_inner_width_, min_inner_height_, dpi_);
        info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, minimum.cx);
        info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, minimum.cy);
        return 0;
    }
    case WM_GETDPISCALEDSIZE: {
        // Keeps the logical client size when the window moves to a monitor of another DPI.
        RECT client{};
        GetClientRect(window_, &client);
        const float s = scale();
        const UINT new_dpi = static_cast<UINT>(wparam);
        *reinterpret_cast<SIZE*>(lparam) =
            outer_size(static_cast<float>(client.right) / s, static_cast<float>(client.bottom) / s,
                       new_dpi);
        return TRUE;
    }
    case WM_DPICHANGED: {
        RECT client{};
        GetClientRect(window_, &client);
        const float old_scale = scale();
        dpi_ = LOWORD(wparam);
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        if (IsZoomed(window_)) {
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            const SIZE size = outer_size(static_cast<float>(client.right) / old_scale,
                                         static_cast<float>(client.bottom) / old_scale, dpi_);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    }
    case WM_ENTERSIZEMOVE:
        sizing_ = true;
        SetTimer(window_, sizing_timer, USER_TIMER_MINIMUM * 2, nullptr);
        return 0;
    case WM_EXITSIZEMOVE:
        sizing_ = false;
        KillTimer(window_, sizing_timer);
        apply_requested_size();
        return 0;
    case WM_TIMER:
        if (wparam != sizing_timer) {
            return std::nullopt;
        }
        draw_frame();
        return 0;
    case WM_SIZE:
        rhythm_.picture_lost();
        if (sizing_) {
            draw_frame();  // follow the border while the user drags it
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        BeginPaint(window_, &paint);
        EndPaint(window_, &paint);
        rhythm_.picture_lost();
        if (sizing_) {
            draw_frame();
        } else {
            rhythm_.note_input();
        }
        return 0;
    }
    default:
        return std::nullopt;
    }
}

// The end of the window and of the session.
std::optional<LRESULT> Win32Runner::handle_lifetime(UINT message, WPARAM wparam) {
    switch (message) {
    case WM_CLOSE:
        close_requested_ = true;  // the loop ends, on_exit runs, then the window goes
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // The process may be ended as soon as this returns: save now.
        if (wparam) {
            finish_app();
        }
        return 0;
    default:
        return std::nullopt;
    }
}

// The scaled window keeps the centre the options give the unscaled one and moves inside the work
// area of the monitor that holds that centre. The system may also have placed it on a monitor of
// another DPI than the corner's, which gives it another size.
void Win32Runner::place_at_start(const WindowOptions& options) {
    dpi_ = windows::window_dpi(window_);
    const SIZE size = outer_size(options.inner_width, options.inner_height, dpi_);
    const double centre_x = options.pos_x + options.inner_width / 2.0;
    const double centre_y = options.pos_y + options.inner_height / 2.0;
    RECT outer{};
    GetWindowRect(window_, &outer);
    LONG left = outer.left;
    LONG top = outer.top;
    const POINT centre{static_cast<LONG>(std::lround(centre_x)), static_cast<LONG>(std::lround(centre_y))};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &info) &&
        info.rcWork.right > info.rcWork.left && info.rcWork.bottom > info.rcWork.top) {
        const WorkArea area{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
        const float s = scale();
        const OuterCorner corner =
            start_outer_corner(area, centre_x, centre_y, to_pixels(options.inner_width, s),
                               to_pixels(options.inner_height, s), size.cx, size.cy);
        left = corner.left;
        top = corner.top;
    }
    SetWindowPos(window_, nullptr, left, top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Runner::request_inner_size(float width, float height) {
    if (width > 0 && height > 0) {
        requested_size_ = ImVec2(width, height);
    }
}

std::optional<WorkArea> Win32Runner::work_area() const {
    HMONITOR monitor = MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
        return std::nullopt;
    }
    const RECT& work = info.rcWork;
    if (work.right <= work.left || work.bottom <= work.top) {
        return std::nullopt;
    }
    return WorkArea{work.left, work.top, work.right, work.bottom};
}

std::pair<LONG, LONG> Win32Runner::frame_above_below() const {
    RECT outer{};
    RECT client{};
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    POINT top_left{client.left, client.top};
    POINT bottom_right{client.right, client.bottom};
    ClientToScreen(window_, &top_left);
    ClientToScreen(window_, &bottom_right);
    return {std::max<LONG>(0, top_left.y - outer.top), std::max<LONG>(0, outer.bottom - bottom_right.y)};
}

float Win32Runner::max_inner_height() const {
    const std::optional<WorkArea> area = work_area();
    if (!area) {
        return RunnerContext::max_inner_height();
    }
    const auto [above, below] = frame_above_below();
    return static_cast<float>(max_inner_height_in(*area, above, below)) / scale();
}

void Win32Runner::apply_requested_size() {
    if (!requested_size_ || sizing_ || in_frame_) {
        return;
    }
    const ImVec2 wanted = *requested_size_;
    requested_size_.reset();
    if (IsZoomed(window_) || IsIconic(window_)) {
        return;
    }
    RECT client{};
    GetClientRect(window_, &client);
    const float s = scale();
    const SIZE target{to_pixels(wanted.x, s), to_pixels(wanted.y, s)};
    const bool refused_before = target.cx == last_size_asked_.cx &&
                                target.cy == last_size_asked_.cy &&
                                client.right == last_size_given_.cx &&
                                client.bottom == last_size_given_.cy;
    if ((target.cx == client.right && target.cy == client.bottom) || refused_before) {
        return;
    }
    const SIZE size = windows::outer_size_for_client(target.cx, target.cy, window_style,
                                                     window_ex_style, dpi_);
    // A window that would pass the bottom of the work area moves up, in the same step.
    RECT outer{};
    GetWindowRect(window_, &outer);
    LONG top = outer.top;
    if (const std::optional<WorkArea> area = work_area()) {
        top = fitted_outer_top(*area, outer.top, size.cy);
    }
    SetWindowPos(window_, nullptr, outer.left, top, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (top == outer.top ? SWP_NOMOVE : 0));
    GetClientRect(window_, &client);
    last_size_asked_ = target;
    last_size_given_ = SIZE{client.right, client.bottom};
}

void Win32Runner::draw_frame() {
    if (in_frame_ || app_ == nullptr || exited_ || IsIconic(window_)) {
        return;
    }
    in_frame_ = true;
    last_frame_start_ = Clock::now();
    rhythm_.schedule.frame_started();

    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplWin32_NewFrame();
    RECT client{};
    GetClientRect(window_, &client);
    const float s = scale();
    io.DisplaySize =
        ImVec2(static_cast<float>(client.right) / s, static_cast<float>(client.bottom) / s);
    io.DisplayFramebufferScale = ImVec2(s, s);
    if (!timed_frame_) {
        io.DeltaTime = std::min(io.DeltaTime, max_frame_seconds);
    }
    correct_polled_mouse();

    app_->raw_input_hook();
    modifier_hold_.hold();
    ImGui::NewFrame();
    modifier_hold_.release();
    app_->update(*this);
    ImGui::Render();
    if (!rhythm_.frame_drawn(*ImGui::GetDrawData(), seconds(last_frame_start_))) {
        in_frame_ = false;
        apply_requested_size();
        return;
    }

    glViewport(0, 0, client.right, client.bottom);
    const std::array<float, 4> clear = app_->clear_color();
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SwapBuffers(dc_);

    in_frame_ = false;
    apply_requested_size();
}

void Win32Runner::finish_app() {
    if (app_ != nullptr && !exited_) {
        exited_ = true;
        app_->on_exit();
    }
}

// Sleeps until the next message, the next frame while frames go on, or the next timed change.
void Win32Runner::wait_for_messages(Clock::time_point now) {
    const RedrawSchedule& schedule = rhythm_.schedule;
    DWORD timeout = INFINITE;
    const auto until = [&](double when) {
        const auto ms = std::ceil((when - seconds(now)) * 1000.0);
        return static_cast<DWORD>(std::clamp(ms, 1.0, 2147483647.0));
    };
    if (schedule.busy(seconds(now))) {
        timeout = until(seconds(last_frame_start_ + frame_interval));
    } else if (std::isfinite(schedule.next_wake())) {
        timeout = until(schedule.next_wake());
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Runner::run(const AppCreator& create) {
    CreationContext context{*this};
    app_ = create(context);
    if (app_ == nullptr) {
        return;
    }
    ShowWindow(window_, SW_SHOWDEFAULT);  // as the shortcut that started the program asks
    rhythm_.note_input();

    while (!close_requested_ && !exited_) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                close_requested_ = true;
                break;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (close_requested_ || exited_) {
            break;
        }
        const Clock::time_point now = Clock::now();
        RedrawSchedule& schedule = rhythm_.schedule;
        if (schedule.busy(seconds(now)) && now + frame_slack >= last_frame_start_ + frame_interval) {
            timed_frame_ = schedule.only_timer_due(seconds(now));
            if (schedule.frame_due(seconds(now))) {
                draw_frame();
            }
            timed_frame_ = false;
            continue;
        }
        wait_for_messages(now);
    }
    finish_app();
}

}  // namespace

std::expected<void, std::string> run_native(std::string_view app_name, const WindowOptions& options,
                                            const AppCreator& create) {
    Win32Runner runner;
    if (auto opened = runner.open(app_name, options); !opened) {
        return opened;
    }
    runner.run(create);
    return {};
}

}  // namespace tessar::platform
