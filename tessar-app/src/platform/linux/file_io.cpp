#include "platform/file_io.hpp"

#include <cerrno>
#include <exception>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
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

// The new file can stand in for the old one only with its owner, group and mode; setting the
// owner first, because a change of owner clears the set-user-ID and set-group-ID bits.
bool take_over_owner_and_mode(int fd, const struct stat& old) {
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 && ::fchmod(fd, old.st_mode & 07777) == 0;
}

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
            const int fd = open_path(temp, O_WRONLY | O_CREAT | O_EXCL, replacing_ ? 0600 : 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) break;  // a folder the user may not write to, a name too long, ...
            if (!replacing_ || take_over_owner_and_mode(fd, old)) {
                handle_ = fd;
                temp_ = std::move(temp);
                return;
            }
            ::close(fd);
            ::unlink(temp.c_str());
            break;
        }
    }

    // In place: the existing file, or a new one under the target's own name.
    if (replacing_) {
        handle_ = std::exchange(existing.fd, -1);
        return;
    }
    handle_ = open_path(target_, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (handle_ < 0) failed_ = true;
}

FileOutput::~FileOutput() {
    if (handle_ != no_handle) ::close(static_cast<int>(handle_));
    if (!temp_.empty()) ::unlink(temp_.c_str());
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
    if (handle_ == no_handle) return false;
    flush_buffer();
    const int fd = static_cast<int>(std::exchange(handle_, no_handle));
    bool ok = !failed_;
    // In place, an older and longer content ends where the new one does.
    if (ok && temp_.empty()) ok = ::ftruncate(fd, static_cast<off_t>(written_)) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!temp_.empty()) {
        if (ok) ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
        if (ok) {
            flush_folder(target_.parent_path());
        } else {
            ::unlink(temp_.c_str());
        }
        temp_.clear();
    }
    failed_ = !ok;
    return ok;
}

}  // namespace tessar::platform
