#include "platform/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tessar::platform {

namespace {

// O_NONBLOCK: opening a pipe must not wait for its other end, and a device must not wait for
// whatever it waits for. Regular files are not affected by it.
int open_path(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool regular_file(int fd, struct stat& info) { return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode); }

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Fills `out` through `call(buffer, size)`, one of the extended-attribute calls, which gives the
// size it needs when asked with none; asked again when that grew meanwhile (ERANGE).
template <class Call>
bool read_sized(Call call, std::string& out) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) return false;
        out.resize(static_cast<std::size_t>(size));
        const ssize_t got = size > 0 ? call(out.data(), out.size()) : 0;
        if (got >= 0) {
            out.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

// The names of a file's extended attributes (none on a file system without them); nothing when
// they cannot be listed.
std::optional<std::vector<std::string>> attribute_names(int fd) {
    std::string list;
    if (!read_sized([fd](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); }, list)) {
        if (errno == ENOTSUP) return std::vector<std::string>{};
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size(); at += names.back().size() + 1) names.emplace_back(list.c_str() + at);
    return names;
}

// Makes the extended attributes of `to` those of `from`: the user's own ones, the access control
// list (system.posix_acl_access, which also sets the group bits of the mode from its mask) and
// whatever else the system keeps there. Ones that `to` got by itself (a folder's default list)
// and `from` lacks are removed. False when any of them cannot be read, set or removed.
bool copy_extended_attributes(int from, int to) {
    const auto wanted = attribute_names(from);
    const auto present = attribute_names(to);
    if (!wanted || !present) return false;
    for (const std::string& name : *present) {
        if (std::ranges::find(*wanted, name) == wanted->end() && ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    std::string value;
    for (const std::string& name : *wanted) {
        const auto get = [&](char* buffer, std::size_t size) { return ::fgetxattr(from, name.c_str(), buffer, size); };
        if (!read_sized(get, value) || ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// The new file can stand in for the old one only with its owner, group, mode and extended
// attributes. The owner goes first, because a change of owner clears the set-user-ID and
// set-group-ID bits; the mode goes last, after the access control list, whose mask it sets from
// the group bits that the old file's list gave them.
bool take_over_attributes(int fd, int old_fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 && copy_extended_attributes(old_fd, fd) &&
           ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A file without a name for the document to wait in until it is written in place: in the
// target's folder, else in the folder for temporary files; -1 when neither takes one.
int holding_file(const std::filesystem::path& target) {
    std::error_code ec;
    const std::filesystem::path beside = target.parent_path().empty() ? "." : target.parent_path();
    for (const std::filesystem::path& folder : {beside, std::filesystem::temp_directory_path(ec)}) {
        if (folder.empty()) continue;
        const int fd = open_path(folder, O_RDWR | O_TMPFILE, 0600);
        if (fd >= 0) return fd;
    }
    return -1;
}

// Makes sure that writing `size` bytes over the file from its start cannot run out of space,
// without changing a byte or the length of the file: the blocks are reserved beyond its end
// (FALLOC_FL_KEEP_SIZE), or, where the file system cannot reserve, its free space must hold
// the growth. A failed reservation gives back what it got.
bool reserve(int fd, std::uint64_t size) {
    struct stat info {};
    if (size == 0 || ::fstat(fd, &info) != 0) return size == 0;
    int result;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
        struct statvfs space {};
        const std::uint64_t held = static_cast<std::uint64_t>(info.st_blocks) * 512;
        return ::fstatvfs(fd, &space) == 0 &&
               (size <= held || size - held <= std::uint64_t{space.f_bavail} * space.f_frsize);
    }
    // A cut to its own length frees the blocks reserved beyond the end (ext4, XFS keep what a
    // failed reservation got; tmpfs gives it back by itself); the content stays as it was.
    (void)::ftruncate(fd, info.st_size);
    return false;
}

// Writes all of `bytes` at `offset` of the file.
bool write_at(int fd, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

// Overwrites the target with the `size` bytes of the document, taken from `bytes` or else read
// from the file `source`, once the room for them is reserved; an older and longer content ends
// where the new one does. The target is unchanged when the room cannot be had.
bool write_in_place(int target, std::uint64_t size, std::string_view bytes, int source) {
    if (!reserve(target, size)) return false;
    if (source < 0) {
        if (!write_at(target, bytes, 0)) return false;
    } else {
        std::string piece(std::size_t{1} << 18, '\0');
        for (std::uint64_t at = 0; at < size;) {
            const ssize_t n = ::pread(source, piece.data(), piece.size(), static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || !write_at(target, std::string_view(piece.data(), static_cast<std::size_t>(n)), at)) {
                return false;
            }
            at += static_cast<std::uint64_t>(n);
        }
    }
    return ::ftruncate(target, static_cast<off_t>(size)) == 0 && ::fsync(target) == 0;
}

// Why a rename over the target may fail where writing the file in place still can: the target
// is a mount point (a file mounted over it: EBUSY), lies on another mount than its folder
// (EXDEV), or its folder keeps its names (an append-only folder, or a sticky one where the file
// belongs to someone else: EPERM).
bool place_refuses_rename(int error) { return error == EBUSY || error == EXDEV || error == EPERM; }

// Makes a rename durable; a folder that cannot be flushed does not undo the rename.
void flush_folder(const std::filesystem::path& folder) {
    const Descriptor dir{open_path(folder.empty() ? std::filesystem::path(".") : folder,
                                   O_RDONLY | O_DIRECTORY)};
    if (dir.fd >= 0) (void)::fsync(dir.fd);
}

}  // namespace

std::optional<std::string> read_regular_file(const std::filesystem::path& path) {
    const Descriptor file{open_path(path, O_RDONLY)};
    struct stat info {};
    if (file.fd < 0 || !regular_file(file.fd, info)) return std::nullopt;

    try {
        // Room for the whole file and one byte more, so that the read that finds the end needs no
        // growth; the loop still reads whatever the file really holds.
        std::string text(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : std::size_t{1} << 16,
                         '\0');
        std::size_t length = 0;
        for (;;) {
            if (length == text.size()) text.resize(text.size() * 2);
            const ssize_t n = ::read(file.fd, text.data() + length, text.size() - length);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) break;
            length += static_cast<std::size_t>(n);
        }
        text.resize(length);
        return text;
    } catch (const std::exception&) {  // std::bad_alloc, std::length_error
        return std::nullopt;  // more than memory holds: it cannot be read
    }
}

FileOutput::FileOutput(const std::filesystem::path& path) : target_(link_target(path)) {
    // Opening for writing also tells whether the user may write the file at all; without
    // O_TRUNC it changes nothing in it. A pipe that nobody reads fails here (ENXIO).
    Descriptor existing{open_path(target_, O_WRONLY)};
    struct stat old {};
    if (existing.fd >= 0) {
        if (!regular_file(existing.fd, old)) {
            failed_ = true;
            return;
        }
        replacing_ = true;
    } else if (errno != ENOENT) {
        failed_ = true;
        return;
    }

    if (!replacing_ || old.st_nlink == 1) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::filesystem::path temp = sibling_name(target_);
            const int fd = open_path(temp, O_RDWR | O_CREAT | O_EXCL, replacing_ ? 0600 : 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) break;  // a folder the user may not write to, a name too long, ...
            if (!replacing_ || take_over_attributes(fd, existing.fd, old)) {
                handle_ = fd;
                temp_ = std::move(temp);
                in_place_ = std::exchange(existing.fd, -1);  // in case the rename is refused
                return;
            }
            ::close(fd);
            ::unlink(temp.c_str());
            break;
        }
    }

    if (replacing_) {  // in place, once the document is whole
        in_place_ = std::exchange(existing.fd, -1);
        handle_ = holding_file(target_);
        in_memory_ = handle_ == no_handle;
        return;
    }
    // A new file under the target's own name, removed again when the write fails.
    handle_ = open_path(target_, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (handle_ < 0) failed_ = true;
}

FileOutput::~FileOutput() {
    if (handle_ != no_handle) ::close(static_cast<int>(handle_));
    if (in_place_ != no_handle) ::close(static_cast<int>(in_place_));
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
    } else if (!replacing_ && handle_ != no_handle) {
        ::unlink(target_.c_str());  // the new file was never completed
    }
}

void FileOutput::write_out(std::string_view bytes) {
    const int fd = static_cast<int>(handle_);
    while (!failed_ && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;  // a full disk, an I/O error, a file too large, ...
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        written_ += static_cast<std::uint64_t>(n);
    }
}

bool FileOutput::commit() {
    if (handle_ == no_handle && !in_memory_) return false;
    if (in_memory_) {
        written_ = buffer_.size();
    } else {
        flush_buffer();
    }
    const int fd = static_cast<int>(std::exchange(handle_, no_handle));
    const int target = static_cast<int>(std::exchange(in_place_, no_handle));
    in_memory_ = false;
    bool ok = !failed_;
    if (!temp_.empty()) {  // the new file beside the target
        ok = ok && ::fsync(fd) == 0;
        const bool renamed = ok && ::rename(temp_.c_str(), target_.c_str()) == 0;
        if (renamed) {
            flush_folder(target_.parent_path());
        } else {
            ok = ok && target >= 0 && place_refuses_rename(errno) && write_in_place(target, written_, {}, fd);
            ::unlink(temp_.c_str());
        }
        temp_.clear();
    } else if (target >= 0) {  // in place, from the holding file or from memory
        ok = ok && write_in_place(target, written_, buffer_, fd);
    } else {  // a new file under the target's own name
        ok = ok && ::fsync(fd) == 0;
        if (!ok) ::unlink(target_.c_str());
    }
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (target >= 0 && ::close(target) != 0) ok = false;
    buffer_.clear();
    failed_ = !ok;
    return ok;
}

}  // namespace tessar::platform
