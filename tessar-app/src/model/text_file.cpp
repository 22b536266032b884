#include "model/text_file.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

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
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t min_for_len[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> read_whole_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // One allocation for the usual case; the loop still reads whatever the file really holds.
    std::error_code size_error;
    const std::uintmax_t size = std::filesystem::file_size(path, size_error);
    if (!size_error) text.reserve(static_cast<std::size_t>(size));
    std::array<char, 1 << 16> chunk;
    // istream::read turns a failed read (a folder, an I/O error) into badbit instead of throwing.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (in.eof()) break;
    }
    if (in.bad()) return std::nullopt;
    return text;
}

namespace {

// A new, exclusively created file beside `target`; its path, or nothing.
std::optional<std::filesystem::path> create_sibling(const std::filesystem::path& target,
                                                    std::ofstream& out) {
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        std::filesystem::path candidate = target;
        candidate += suffix;
#if defined(_WIN32)
        // mingw's libstdc++ fails every wide-path open with noreplace; the random name and
        // this check stand in for it there.
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec) || ec) continue;
        out.open(candidate, std::ios::binary);
#else
        out.open(candidate, std::ios::binary | std::ios::noreplace);
#endif
        if (out) return candidate;
        out.clear();
    }
    return std::nullopt;
}

}  // namespace

bool write_file_replacing(const std::filesystem::path& path, std::string_view text) {
    std::error_code ec;
    // Through a link, replace the file it points at, not the link.
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        if (auto resolved = std::filesystem::canonical(path, ec); !ec) target = std::move(resolved);
    }
    const std::filesystem::file_status old = std::filesystem::status(target, ec);
    const bool replacing = std::filesystem::exists(old);
    if (replacing) {
        // A file we may not write (read-only, locked by another program) stays as it is, as it
        // would with a direct write; opening it for appending changes nothing in it.
        std::ofstream probe(target, std::ios::binary | std::ios::app);
        if (!probe) return false;
    }

    std::ofstream out;
    const std::optional<std::filesystem::path> temp = create_sibling(target, out);
    if (!temp) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    bool ok = !out.fail();
    if (ok && replacing) std::filesystem::permissions(*temp, old.permissions(), ec);
    if (ok) {
        std::filesystem::rename(*temp, target, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(*temp, ec);
    return ok;
}

}  // namespace tessar::app
