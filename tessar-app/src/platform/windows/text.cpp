/*
 * Converts text between UTF-8 and UTF-16 for the wide Win32 calls and turns a system error code
 * into one line of readable text. Each conversion first asks for the output length with no buffer,
 * then fills a buffer of exactly that size, and error_text formats its message through narrow.
 */
#include "platform/windows/text.hpp"

#include <limits>

namespace tessar::platform::windows {

std::wstring widen(std::string_view utf8) {
    // Empty input, input too long for the API's int length, or a failed length query returns an
    // empty string.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    const int wide_length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    if (wide_length <= 0) {
        return {};
    }
    // Because the input length is given explicitly, no terminating L'\0' is counted, so the string
    // holds only the converted characters.
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wide_length);
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return {};
    }
    const int length = static_cast<int>(utf16.size());
    const int narrow_length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    if (narrow_length <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(narrow_length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, utf8.data(), narrow_length, nullptr,
                        nullptr);
    return utf8;
}

std::string error_text(DWORD code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, and LocalFree releases it after narrow has copied the text.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring_view message;
    if (length > 0 && buffer != nullptr) {
        message = std::wstring_view(buffer, length);
        // Trailing line breaks, spaces and periods are removed, so "Access is denied.\r\n" becomes
        // "Access is denied" before ". (error 5)" is added; with no system text the result is just
        // "(error 5)".
        while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                    message.back() == L' ' || message.back() == L'.')) {
            message.remove_suffix(1);
        }
    }
    std::string text = narrow(message);
    if (buffer != nullptr) {
        LocalFree(buffer);
    }
    if (!text.empty()) {
        text += ". ";
    }
    text += "(error " + std::to_string(code) + ")";
    return text;
}

}  // namespace tessar::platform::windows
