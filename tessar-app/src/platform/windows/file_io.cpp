#include "platform/file_io.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/windows/win32.hpp"

namespace tessar::platform {

namespace {

// A folder does not open without FILE_FLAG_BACKUP_SEMANTICS; a pipe or a device does open,
// without waiting, and is refused by its type.
HANDLE open_path(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool regular_file(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// Writes all of `bytes` at the file pointer, counting them into `written`.
bool write_all(HANDLE file, std::string_view bytes, std::uint64_t& written) {
    while (!bytes.empty()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), DWORD{1} << 30));
        DWORD done = 0;
        if (!WriteFile(file, bytes.data(), want, &done, nullptr) || done == 0) return false;  // a full disk, ...
        bytes.remove_prefix(done);
        written += done;
    }
    return true;
}

// Overwrites the file with `bytes` once the room for them is reserved (the allocation grown
// without moving its end), so that a full disk leaves the old content; an older and longer
// content ends where the new one does.
bool write_in_place(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) return false;
    if (static_cast<std::uint64_t>(size.QuadPart) < bytes.size()) {
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(bytes.size());
        if (!SetFileInformationByHandle(file, FileAllocationInfo, &room, sizeof room)) return false;
    }
    std::uint64_t written = 0;
    return SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && write_all(file, bytes, written) &&
           SetEndOfFile(file) && FlushFileBuffers(file);
}

HANDLE native(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t stored(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

}  // namespace

std::optional<std::string> read_regular_file(const std::filesystem::path& path) {
    const Handle file{open_path(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)};
    BY_HANDLE_FILE_INFORMATION info{};
    if (file.h == INVALID_HANDLE_VALUE || !regular_file(file.h, info)) return std::nullopt;

    const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    try {
        std::string text;
        if (size >= text.max_size()) return std::nullopt;  // more than a 32-bit process can hold
        // Room for the whole file and one byte more, so that the read that finds the end needs no
        // growth; the loop still reads whatever the file really holds.
        text.resize(size > 0 ? static_cast<std::size_t>(size) + 1 : std::size_t{1} << 16);
        std::size_t length = 0;
        for (;;) {
            if (length == text.size()) text.resize(text.size() * 2);
            const DWORD want =
                static_cast<DWORD>(std::min<std::size_t>(text.size() - length, DWORD{1} << 30));
            DWORD got = 0;
            if (!ReadFile(file.h, text.data() + length, want, &got, nullptr)) return std::nullopt;
            if (got == 0) break;
            length += got;
        }
        text.resize(length);
        return text;
    } catch (const std::exception&) {  // std::bad_alloc, std::length_error
        return std::nullopt;  // more than memory holds: it cannot be read
    }
}

FileOutput::FileOutput(const std::filesystem::path& path) : target_(link_target(path)) {
    // Opening for writing also tells whether the user may write the file at all (read-only,
    // locked by another program); OPEN_EXISTING changes nothing in it.
    Handle existing{open_path(target_, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING)};
    BY_HANDLE_FILE_INFORMATION old{};
    if (existing.h != INVALID_HANDLE_VALUE) {
        if (!regular_file(existing.h, old)) {
            failed_ = true;
            return;
        }
        replacing_ = true;
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
        failed_ = true;
        return;
    }

    if (!replacing_ || old.nNumberOfLinks == 1) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::filesystem::path temp = sibling_name(target_);
            const HANDLE file = open_path(temp, GENERIC_WRITE, 0, CREATE_NEW);
            if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
            if (file == INVALID_HANDLE_VALUE) break;  // a folder the user may not write to, ...
            handle_ = stored(file);
            temp_ = std::move(temp);
            return;  // the existing file closes here: the replacement needs it unopened
        }
    }

    // In place, once the document is whole in memory; or a new file under the target's own name.
    if (replacing_) {
        in_place_ = stored(std::exchange(existing.h, INVALID_HANDLE_VALUE));
        in_memory_ = true;
        return;
    }
    const HANDLE file = open_path(target_, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) {
        failed_ = true;
        return;
    }
    handle_ = stored(file);
}

FileOutput::~FileOutput() {
    if (handle_ != no_handle) CloseHandle(native(handle_));
    if (in_place_ != no_handle) CloseHandle(native(in_place_));
    if (!temp_.empty()) DeleteFileW(temp_.c_str());
}

void FileOutput::write_out(std::string_view bytes) {
    if (!write_all(native(handle_), bytes, written_)) failed_ = true;
}

bool FileOutput::commit() {
    if (in_memory_) {
        in_memory_ = false;
        const HANDLE file = native(std::exchange(in_place_, no_handle));
        const bool ok = !failed_ && write_in_place(file, buffer_);
        buffer_.clear();
        if (!CloseHandle(file) || !ok) failed_ = true;
        return !failed_;
    }
    if (handle_ == no_handle) return false;
    flush_buffer();
    const HANDLE file = native(std::exchange(handle_, no_handle));
    bool ok = !failed_;
    if (ok) ok = FlushFileBuffers(file) != 0;
    if (!CloseHandle(file)) ok = false;
    if (!temp_.empty()) {
        if (ok && replacing_) {
            // Keeps the replaced file's attributes, security and creation time.
            ok = ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                              nullptr) != 0;
        } else if (ok) {
            ok = MoveFileExW(temp_.c_str(), target_.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        }
        if (!ok) DeleteFileW(temp_.c_str());
        temp_.clear();
    }
    failed_ = !ok;
    return ok;
}

}  // namespace tessar::platform
