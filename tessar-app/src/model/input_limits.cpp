#include "model/input_limits.hpp"

#include <cstring>

namespace tessar::app {

namespace {

// Code points of UTF-8 text: every byte but the continuation bytes starts one.
std::size_t code_points(std::string_view line) {
    std::size_t count = 0;
    for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1u : 0u;
    return count;
}

}  // namespace

bool within_field_limits(std::string_view text) {
    if (text.size() > max_field_bytes) return false;
    // A line of at most max_line_characters code points has at most four bytes for each, so only
    // a line longer than that in bytes needs its characters counted.
    const char* p = text.data();
    const char* const end = text.data() + text.size();
    while (p < end) {
        const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        const char* line_end = feed != nullptr ? static_cast<const char*>(feed) : end;
        // The carriage return of a CR LF line end is not the line's.
        const char* text_end = line_end > p && line_end[-1] == '\r' ? line_end - 1 : line_end;
        const auto bytes = static_cast<std::size_t>(text_end - p);
        if (bytes > max_line_characters && code_points(std::string_view(p, bytes)) > max_line_characters) {
            return false;
        }
        p = line_end + 1;
    }
    return true;
}

}  // namespace tessar::app
