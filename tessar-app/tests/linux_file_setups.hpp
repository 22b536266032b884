// What the Linux file tests set up around a write: a watchdog against a helper that blocks, a
// user who may not write somewhere (even when the tests run as root), a small file system that
// can be filled, a file mounted over another one, and an environment variable changed for a while.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// <sys/mount.h> brings the kernel's BLOCK_SIZE macro, which is also the name of a template
// parameter in Dear ImGui's internal header.
#undef BLOCK_SIZE

namespace tessar::test {

// A helper that blocks ends the test program (SIGALRM) instead of hanging the run.
struct Watchdog {
    Watchdog() { ::alarm(30); }
    ~Watchdog() { ::alarm(0); }
};

constexpr uid_t nobody = 65534;

// Root passes every permission check; the tests that need a user who cannot write somewhere run
// their writes as `nobody` meanwhile.
struct EffectiveUser {
    explicit EffectiveUser(uid_t uid) : was(::geteuid()) { ok = ::seteuid(uid) == 0; }
    ~EffectiveUser() { (void)::seteuid(was); }
    uid_t was;
    bool ok;
};

// A 64 KiB file system of its own, for as long as the test runs (root only).
struct SmallTmpfs {
    explicit SmallTmpfs(const std::filesystem::path& where) : path(where) {
        std::filesystem::create_directory(path);
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallTmpfs() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    std::filesystem::path path;
    bool mounted;
};

// Fills the file system that holds `folder` up to `leave_free` bytes (whole pages): a filler
// file takes everything, then gives that much back. False when it cannot.
inline bool fill_file_system(const std::filesystem::path& folder, std::uint64_t leave_free) {
    const std::string filler = (folder / "filler").string();
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'f');
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) size += n;
    const bool ok = size >= static_cast<off_t>(leave_free) &&
                    ::ftruncate(fd, size - static_cast<off_t>(leave_free)) == 0;
    ::close(fd);
    return ok;
}

// `file` shows the file `source` for as long as the test runs (root only).
struct BindMount {
    BindMount(const std::filesystem::path& source, const std::filesystem::path& file) : path(file) {
        mounted = ::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~BindMount() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    std::filesystem::path path;
    bool mounted;
};

// An environment variable set (or removed, for nothing) until the end of the scope.
struct ScopedEnvironment {
    ScopedEnvironment(const char* variable, const std::optional<std::string>& value) : name(variable) {
        if (const char* old = std::getenv(name)) saved = old;
        set(value);
    }
    ~ScopedEnvironment() { set(saved); }
    void set(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    const char* name;
    std::optional<std::string> saved;
};

// The file type bits of what stands at `path` (the link itself for a link); 0 when nothing does.
inline mode_t kind(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

}  // namespace tessar::test
