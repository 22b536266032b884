/*
 * Looks up the newer DPI calls in user32.dll and shcore.dll once, keeps them in a static table,
 * and falls back to older calls whenever a lookup or call fails. ensure_dpi_awareness tries
 * per-monitor v2, then v1, then shcore's per-monitor mode, then system-wide awareness, once per
 * process. window_dpi asks the window first and then its nearest monitor. dpi_at asks the monitor
 * holding the point, or the primary one. Both end at the screen's system DPI, and at base_dpi when
 * even that cannot be read.
 */
#include "platform/windows/dpi.hpp"

namespace tessar::platform::windows {
namespace {

// shcore.dll (Windows 8.1); declared here because the SDK headers only have it in shellscalingapi.h.
enum class ProcessDpiAwareness : int { PerMonitorAware = 2 };
using SetProcessDpiAwarenessFn = HRESULT(WINAPI*)(ProcessDpiAwareness);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
// Passed as the second argument of GetDpiForMonitor to ask for the effective DPI.
constexpr int effective_dpi = 0;  // MDT_EFFECTIVE_DPI

// Uses a module that is already loaded before loading it. Null when either the module or the
// function is absent.
template <typename Fn>
Fn find_function(const wchar_t* module_name, const char* function_name) {
    HMODULE module = GetModuleHandleW(module_name);
    if (module == nullptr) {
        module = LoadLibraryW(module_name);  // kept loaded for the process's life
    }
    if (module == nullptr) {
        return nullptr;
    }
    // GetProcAddress returns a generic function pointer; its real type is Fn.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, function_name)));
}

// Each member stays null when the running Windows lacks that call, and every caller checks it
// before calling.
struct DpiFunctions {
    decltype(&::SetProcessDpiAwarenessContext) set_process_context = nullptr;  // Windows 10 1703
    decltype(&::GetDpiForWindow) for_window = nullptr;                         // Windows 10 1607
    decltype(&::AdjustWindowRectExForDpi) adjust_rect = nullptr;               // Windows 10 1607
    SetProcessDpiAwarenessFn set_process_awareness = nullptr;                  // Windows 8.1
    GetDpiForMonitorFn for_monitor = nullptr;                                  // Windows 8.1
};

// The lookups run on the first call only, through a function-local static.
const DpiFunctions& functions() {
    static const DpiFunctions loaded = [] {
        DpiFunctions f;
        f.set_process_context = find_function<decltype(f.set_process_context)>(
            L"user32.dll", "SetProcessDpiAwarenessContext");
        f.for_window = find_function<decltype(f.for_window)>(L"user32.dll", "GetDpiForWindow");
        f.adjust_rect =
            find_function<decltype(f.adjust_rect)>(L"user32.dll", "AdjustWindowRectExForDpi");
        f.set_process_awareness =
            find_function<SetProcessDpiAwarenessFn>(L"shcore.dll", "SetProcessDpiAwareness");
        f.for_monitor = find_function<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
        return f;
    }();
    return loaded;
}

// The screen DC's horizontal logical DPI, or base_dpi when there is no DC or the value is not
// positive.
UINT system_dpi() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return base_dpi;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : base_dpi;
}

UINT monitor_dpi(HMONITOR monitor) {
    const DpiFunctions& f = functions();
    UINT dpi_x = 0;
    UINT dpi_y = 0;
    // Only the horizontal DPI is used. A zero counts as a failure, like an error result.
    if (monitor != nullptr && f.for_monitor != nullptr &&
        SUCCEEDED(f.for_monitor(monitor, effective_dpi, &dpi_x, &dpi_y)) && dpi_x > 0) {
        return dpi_x;
    }
    return system_dpi();
}

}  // namespace

void ensure_dpi_awareness() {
    static const bool done = [] {
        const DpiFunctions& f = functions();
        // When the manifest already chose an awareness these calls fail with
        // ERROR_ACCESS_DENIED, which is fine.
        if (f.set_process_context != nullptr) {
            // GetLastError is read after the v1 attempt has failed, so it is that call's error
            // which decides whether the manifest's choice is accepted.
            if (f.set_process_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
                f.set_process_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE) ||
                GetLastError() == ERROR_ACCESS_DENIED) {
                return true;
            }
        }
        if (f.set_process_awareness != nullptr) {
            const HRESULT result = f.set_process_awareness(ProcessDpiAwareness::PerMonitorAware);
            if (SUCCEEDED(result) || result == E_ACCESSDENIED) {
                return true;
            }
        }
        // Last resort: system-wide awareness only, with no per-monitor scaling.
        return SetProcessDPIAware() != FALSE;
    }();
    (void)done;
}

UINT window_dpi(HWND window) {
    const DpiFunctions& f = functions();
    // A zero from GetDpiForWindow falls through to the monitor lookup.
    if (f.for_window != nullptr) {
        const UINT dpi = f.for_window(window);
        if (dpi > 0) {
            return dpi;
        }
    }
    return monitor_dpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

UINT dpi_at(POINT point) { return monitor_dpi(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY)); }

SIZE outer_size_for_client(int client_width, int client_height, DWORD style, DWORD ex_style,
                           UINT dpi) {
    RECT rect{0, 0, client_width, client_height};
    const DpiFunctions& f = functions();
    // A failed DPI-aware call may have changed the rect, so it is reset before the classic
    // adjustment, which takes no DPI.
    if (f.adjust_rect == nullptr || !f.adjust_rect(&rect, style, FALSE, ex_style, dpi)) {
        rect = RECT{0, 0, client_width, client_height};
        AdjustWindowRectEx(&rect, style, FALSE, ex_style);
    }
    // The adjusted rect's left and top are usually negative. For example, {-8,-31,808,608} gives
    // an outer size of 816x639.
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace tessar::platform::windows
