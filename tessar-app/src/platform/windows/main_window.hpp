// The program's one top-level window, which the file dialogs and the error message box belong
// to. The runner sets it while the window exists; null before and after.
#pragma once

#include "platform/windows/win32.hpp"

namespace tessar::platform::windows {

inline HWND& main_window() {
    static HWND window = nullptr;
    return window;
}

// After a dialog owned by the main window closed: the key and mouse messages queued for the
// window while the dialog disabled it are dropped, so that none is carried out afterwards.
inline void drop_queued_input() {
    MSG message{};
    const auto drop = [&message](UINT first, UINT last) {
        while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE | PM_NOYIELD)) {
        }
    };
    drop(WM_KEYFIRST, WM_KEYLAST);
    drop(WM_MOUSEFIRST, WM_MOUSELAST);
    drop(WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK);
}

// Gives the main window the keyboard again, as after a click on it: active, in front, focused.
inline void return_keyboard_to_main_window() {
    HWND window = main_window();
    if (window == nullptr) {
        return;
    }
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(window);
}

}  // namespace tessar::platform::windows
