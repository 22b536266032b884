// The program's one top-level window, which the file dialogs belong to. The runner sets it while
// the window exists; null before and after.
#pragma once

#include "platform/windows/win32.hpp"

namespace tessar::platform::windows {

inline HWND& main_window() {
    static HWND window = nullptr;
    return window;
}

}  // namespace tessar::platform::windows
