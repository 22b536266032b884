// Whole-file text input and output shared by the settings file, Load File and the exports.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessar::app {

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no cut-off sequence.
bool valid_utf8(std::string_view text);

// The file's bytes, or nothing when it cannot be opened or read to the end. Only a regular file
// is read: a pipe, a device or a folder gives nothing, at once.
std::optional<std::string> read_whole_file(const std::filesystem::path& path);

// Writes `text` as the whole file at `path` through platform::FileOutput (which takes pieces
// one after another, for a document too large to build first): through a new file beside it and
// a rename, or in place where that cannot be done. False when anything failed; only a write in
// place can then have damaged the old file, and no temporary file is left.
bool write_file_replacing(const std::filesystem::path& path, std::string_view text);

// Where the pieces of a text go, one after another; false once the output has failed, when the
// rest need not be made.
using TextSink = std::function<bool(std::string_view)>;
// The same for a text made while it is written: `produce` hands its pieces to the sink it is
// given, each going on to the file at once, so the whole text never has to be in memory.
bool write_file_replacing(const std::filesystem::path& path, const std::function<void(const TextSink&)>& produce);

// Every NUL byte becomes U+FFFD, so that text shown up to its first NUL and text parsed whole
// are the same.
void replace_nul_characters(std::string& text);

}  // namespace tessar::app
