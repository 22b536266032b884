/*
 * Text-file helpers: valid_utf8 checks bytes by hand, read_whole_file passes to the platform
 * layer, both write_file_replacing overloads end in the one that feeds pieces to
 * platform::FileOutput and commits it, and replace_nul_characters rewrites NUL bytes.
 */
#include "model/text_file.hpp"

#include <cstdint>
#include <utility>

#include "platform/file_io.hpp"

namespace tessar::app {

bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t min_for_len[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below 0x80 for two bytes, so it is rejected as overlong.
        if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    return platform::read_regular_file(path);
}

bool write_file_replacing(const std::filesystem::path& path, std::string_view text) {
    return write_file_replacing(path, [text](const TextSink& sink) { sink(text); });
}

bool write_file_replacing(const std::filesystem::path& path, const std::function<void(const TextSink&)>& produce) {
    platform::FileOutput out(path);
    produce([&out](std::string_view piece) {
        out.append(piece);
        // Returning ok() lets the producer stop making pieces once a write failed.
        return out.ok();
    });
    return out.commit();
}

void replace_nul_characters(std::string& text) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD
    std::size_t nul = text.find('\0');
    if (nul == std::string::npos) return;
    std::string out;
    // Each NUL grows from one byte to three, so at most two more per byte from the first NUL on:
    // "a\0b" reserves 3 + 2 × 2 = 7 and uses 5.
    out.reserve(text.size() + 2 * (text.size() - nul));
    std::size_t from = 0;
    for (; nul != std::string::npos; from = nul + 1, nul = text.find('\0', from)) {
        out.append(text, from, nul - from);
        out += replacement;
    }
    // The tail after the last NUL.
    out.append(text, from);
    text = std::move(out);
}

}  // namespace tessar::app
