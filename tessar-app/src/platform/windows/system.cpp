// The Windows system services of the platform interface.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/desktop.hpp"
#include "platform/dialog_input.hpp"
#include "platform/message_box.hpp"
#include "platform/path_text.hpp"
#include "platform/process.hpp"
#include "platform/system_fonts.hpp"
#include "platform/test_hooks.hpp"
#include "platform/user_environment.hpp"
#include "platform/windows/dpi.hpp"
#include "platform/windows/main_window.hpp"
#include "platform/windows/text.hpp"

namespace tessar::platform {

void create_named_mutex(std::string_view name) {
    // Only marks the running process: the handle is neither tested nor closed, and a second
    // instance simply opens the existing mutex.
    (void)CreateMutexW(nullptr, FALSE, windows::widen(name).c_str());
}

void keep_freed_memory() {
    // The process heap keeps freed blocks for reuse by itself.
}

std::optional<WorkArea> desktop_work_area() {
    // Awareness first, so that the rectangle is in the same physical pixels as the window.
    windows::ensure_dpi_awareness();
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        return std::nullopt;
    }
    return WorkArea{area.left, area.top, area.right, area.bottom};
}

void show_error_message(std::string_view caption, std::string_view text) {
    if (const ErrorMessageHook& hook = error_message_hook_for_tests()) {
        hook(caption, text);
        return;
    }
    windows::ensure_dpi_awareness();
    // Owned by the program's window while it exists (an export that failed), which the box
    // disables while it is open: once it is closed, what was given to the window meanwhile is
    // dropped and the window has the keyboard again. Before the window exists (a start failure)
    // it has no owner.
    HWND owner = windows::main_window();
    DialogInputGuard input_guard;
    MessageBoxW(owner, windows::widen(text).c_str(), windows::widen(caption).c_str(),
                MB_OK | MB_ICONERROR | (owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL));
    if (owner != nullptr) {
        windows::drop_queued_input();
        input_guard.drop_input_given_meanwhile();
        windows::return_keyboard_to_main_window();
    }
}

std::string path_display_text(const std::filesystem::path& path) { return windows::narrow(path.native()); }

std::vector<std::string> preferred_ui_languages() {
    std::vector<std::string> languages;
    ULONG count = 0;
    ULONG length = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) || length == 0) {
        return languages;
    }
    std::wstring buffer(length, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &length)) {
        return languages;
    }
    // A multi-string: names ended by L'\0', the list ended by an empty name.
    std::wstring_view rest(buffer.data(), std::min<std::size_t>(length, buffer.size()));
    while (!rest.empty() && rest.front() != L'\0') {
        const std::size_t end = rest.find(L'\0');
        const std::wstring_view name = rest.substr(0, end);
        languages.push_back(windows::narrow(name));
        if (end == std::wstring_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return languages;
}

std::optional<std::filesystem::path> app_data_dir() {
    const wchar_t* value = _wgetenv(L"APPDATA");
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    // Wide on purpose: a user name outside the ANSI code page must not be lost.
    return std::filesystem::path(std::wstring(value));
}

std::vector<FallbackFont> cjk_fallback_fonts() {
    return {
        {"cjk_cn", std::filesystem::path(L"C:\\Windows\\Fonts\\msyh.ttc"), 0},
        {"cjk_jp", std::filesystem::path(L"C:\\Windows\\Fonts\\meiryo.ttc"), 0},
        {"cjk_kr", std::filesystem::path(L"C:\\Windows\\Fonts\\malgun.ttf"), 0},
    };
}

}  // namespace tessar::platform
