// UTF-8 <-> UTF-16 for the wide Win32 calls, and readable texts of Win32 error codes.
#pragma once

#include <string>
#include <string_view>

#include "win32.hpp"

namespace tessar::platform::windows {

// Invalid UTF-8 becomes U+FFFD, as MultiByteToWideChar does.
std::wstring widen(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string narrow(std::wstring_view utf16);

// The system's text for a GetLastError() code, without the trailing line break, followed by the
// code itself: "Access is denied. (error 5)".
std::string error_text(DWORD code);

}  // namespace tessar::platform::windows
