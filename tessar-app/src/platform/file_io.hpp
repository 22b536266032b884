// Whole-file reading and safe file writing for the settings file, Load File, the fonts and the
// exports. Only regular files are read or replaced: a pipe, a device or a folder is refused
// without blocking (opened non-blocking and checked before a byte is read or written), as
// "cannot be opened or read". One implementation per platform (linux/, windows/).
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace tessar::platform {

// The bytes of the regular file at `path`; nothing when it is missing, is not a regular file,
// cannot be opened or fails to read to the end.
std::optional<std::string> read_regular_file(const std::filesystem::path& path);

// A file written from appended pieces, then committed.
//
// Where it can, the bytes go to a new file beside the target; commit flushes it to disk and
// renames it over the target, which thus holds its old bytes or the new ones at every moment.
// A replaced file's owner, group, mode, access control list and extended attributes are carried
// over (on Windows, the system's file replacement keeps its attributes and security).
//
// The target itself is written in place instead when no file can be made beside it (a folder
// the user may not write to), when it has other hard links (they go on sharing its content),
// when the new file could not take over its owner, group, access control list or extended
// attributes, and when the rename is refused for the target's place alone (a file mounted over
// another one). An in-place write starts only once the whole document is at hand and the space
// for it is reserved in the target: the document waits in a file of its own (in memory where
// no such file can be made, and always on Windows), and a target that cannot get the room keeps
// its old bytes.
// What can still damage it in place is an I/O error in the middle of the copy.
//
// Through a symbolic link, the file it names is written and the link stays a link; a link to a
// name that does not exist yet creates that file, as a shell's redirection does.
//
// Every failure (open, write, a full disk, the flush to disk, the rename) makes `commit` false.
class FileOutput {
public:
    explicit FileOutput(const std::filesystem::path& path);
    // Without a successful commit, the new file beside the target is removed.
    ~FileOutput();
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // False once anything has failed, opening included; later pieces are then dropped.
    bool ok() const { return !failed_; }

    // Large pieces go straight to the file, small ones are gathered first (all of them, when the
    // document waits in memory).
    void append(std::string_view bytes) {
        if (failed_) return;
        if (!in_memory_ && buffer_.size() + bytes.size() > buffer_limit) {
            flush_buffer();
            if (bytes.size() >= buffer_limit) {
                write_out(bytes);
                return;
            }
        }
        try {
            buffer_.append(bytes);
        } catch (const std::exception&) {  // std::bad_alloc, std::length_error
            failed_ = true;                // more than memory holds
        }
    }

    // Writes the rest, flushes the file to disk and puts it in place. True when the target now
    // holds exactly the appended bytes. Only the first call can succeed.
    [[nodiscard]] bool commit();

private:
    static constexpr std::size_t buffer_limit = std::size_t{1} << 18;
    static constexpr std::intptr_t no_handle = -1;  // also the value of an invalid Win32 handle

    // Through symbolic links, the file they end at, which need not exist yet. A chain that
    // does not end (a loop) is left as it is; opening it then fails.
    static std::filesystem::path link_target(const std::filesystem::path& path) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(path, ec)) return path;
        if (std::filesystem::path resolved = std::filesystem::canonical(path, ec); !ec) return resolved;
        std::filesystem::path name = path;
        for (int hop = 0; hop < 40 && std::filesystem::is_symlink(name, ec); ++hop) {
            const std::filesystem::path next = std::filesystem::read_symlink(name, ec);
            if (ec) return path;
            name = next.is_absolute() ? next : name.parent_path() / next;
        }
        return std::filesystem::is_symlink(name, ec) ? path : name;
    }
    // A random name beside `target` for the new file.
    static std::filesystem::path sibling_name(const std::filesystem::path& target) {
        static std::random_device random;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        std::filesystem::path name = target;
        name += suffix;
        return name;
    }

    void flush_buffer() {
        write_out(buffer_);
        buffer_.clear();
    }
    // Writes all of `bytes` at the end of what was written; sets failed_ when that fails.
    void write_out(std::string_view bytes);

    std::filesystem::path target_;
    std::filesystem::path temp_;  // the new file beside the target; empty when writing in place
    std::intptr_t handle_ = no_handle;    // where the appended bytes go; none while in memory
    std::intptr_t in_place_ = no_handle;  // the existing target, open for an in-place write
    bool replacing_ = false;  // the target existed when the output was opened
    bool in_memory_ = false;  // the document waits in `buffer_` for an in-place write
    bool failed_ = false;
    std::uint64_t written_ = 0;
    std::string buffer_;
};

}  // namespace tessar::platform
