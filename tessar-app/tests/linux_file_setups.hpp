// What the Linux file tests set up around a write: a watchdog against a helper that blocks, a
// user who may not write somewhere (even when the tests run as root), and a small full file system.
#pragma once

#include <filesystem>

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

// The file type bits of what stands at `path` (the link itself for a link); 0 when nothing does.
inline mode_t kind(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

}  // namespace tessar::test
