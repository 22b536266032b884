// Per-monitor DPI awareness and the DPI-aware sizing calls. The newer calls are looked up at run
// time, so the program still starts on Windows versions that lack them.
#pragma once

#include "win32.hpp"

namespace tessar::platform::windows {

inline constexpr UINT base_dpi = USER_DEFAULT_SCREEN_DPI;  // 100 %

// Makes the process per-monitor DPI aware (v2 where the system has it). The manifest normally did
// this before the first line ran; the call covers builds without it. Safe to call more than once.
void ensure_dpi_awareness();

// The DPI the window is drawn at now.
UINT window_dpi(HWND window);
// The DPI of the monitor that holds the point (screen pixels), or of the primary monitor.
UINT dpi_at(POINT point);

inline float dpi_scale(UINT dpi) { return static_cast<float>(dpi) / static_cast<float>(base_dpi); }

// The outer window size (width, height) whose client area is client_width x client_height
// physical pixels, with the window's style at that DPI.
SIZE outer_size_for_client(int client_width, int client_height, DWORD style, DWORD ex_style,
                           UINT dpi);

}  // namespace tessar::platform::windows
