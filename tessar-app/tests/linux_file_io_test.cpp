// The file helpers over what a user's disk can hold besides plain files in writable folders:
// pipes, devices and folders (refused without blocking), a read-only folder holding a writable
// file, hard links, a replaced file's owner, access control list and extended attributes, links
// to names that do not exist yet, a file mounted over another one, and a full file system.
//
// Nothing here may hang: every pipe the tests open themselves is opened non-blocking, and a
// watchdog ends the test program if a helper blocks all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "model/app.hpp"
#include "model/settings.hpp"
#include "model/text_file.hpp"
#include "model/load_file.hpp"
#include "platform/file_io.hpp"
#include "linux_file_setups.hpp"
#include "temp_dir.hpp"

namespace tessar::app {
namespace {

namespace fs = std::filesystem;

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

int open_nonblocking(const fs::path& path, int flags) { return ::open(path.c_str(), flags | O_NONBLOCK); }

using test::EffectiveUser;
using test::kind;
using test::nobody;
using test::SmallTmpfs;
using test::Watchdog;

TEST(RegularFilesOnly, ReadingRefusesPipesDevicesAndFolders) {
    const Watchdog watchdog;
    test::TempDir dir;
    const fs::path lonely = dir.path / "lonely.fifo";  // nobody at the other end
    const fs::path fed = dir.path / "fed.fifo";        // a writer keeps it open, bytes waiting
    ASSERT_EQ(::mkfifo(lonely.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(fed.c_str(), 0600), 0);
    const Fd reader{open_nonblocking(fed, O_RDONLY)};
    const Fd writer{open_nonblocking(fed, O_WRONLY)};
    ASSERT_EQ(::write(writer.fd, "10.0.0.0/8\n", 11), 11);
    fs::create_directory(dir.path / "folder");

    for (const fs::path& path : {lonely, fed, fs::path("/dev/zero"), fs::path("/dev/null"), dir.path / "folder"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(read_whole_file(path), std::nullopt);
        EXPECT_EQ(read_utf8_file(path), std::nullopt);  // what Load File reads: the text stays
    }
    EXPECT_EQ(read_whole_file(dir.file("list.txt", "10.0.0.0/8\n")), "10.0.0.0/8\n");
}

TEST(RegularFilesOnly, WritingRefusesPipesDevicesAndFoldersAndLeavesThem) {
    const Watchdog watchdog;
    test::TempDir dir;
    const fs::path lonely = dir.path / "lonely.fifo";  // opening it to write would wait for a reader
    const fs::path read = dir.path / "read.fifo";      // a reader is there
    ASSERT_EQ(::mkfifo(lonely.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(read.c_str(), 0600), 0);
    const Fd reader{open_nonblocking(read, O_RDONLY)};
    const fs::path folder = dir.path / "folder";
    fs::create_directory(folder);
    std::vector<fs::path> targets = {lonely, read, folder};
    // A device node of our own (the numbers of /dev/zero), never the machine's own ones.
    const fs::path device = dir.path / "zero";
    if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0) targets.push_back(device);
    const std::vector<std::string> names = dir.names();

    for (const fs::path& path : targets) {
        SCOPED_TRACE(path);
        const mode_t before = kind(path);
        EXPECT_FALSE(write_file_replacing(path, "x"));
        platform::FileOutput out(path);
        EXPECT_FALSE(out.ok());
        out.append("x");
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(kind(path), before);
    }
    EXPECT_EQ(dir.names(), names);  // nothing replaced, nothing left beside them
    char byte;
    EXPECT_LE(::read(reader.fd, &byte, 1), 0);  // the reader got nothing
}

TEST(FileOutput, AppendedPiecesBecomeTheWholeFileAtCommit) {
    test::TempDir dir;
    const fs::path target = dir.file("export.csv", "old");
    std::string expected;
    {
        platform::FileOutput out(target);
        for (int row = 0; row < 50'000; ++row) {  // several times the gathering buffer
            const std::string line = std::to_string(row) + ",10.0.0.0/8\n";
            out.append(line);
            expected += line;
        }
        const std::string large(std::size_t{1} << 19, 'x');  // one piece larger than that buffer
        out.append(large);
        expected += large;
        out.append("end\n");
        expected += "end\n";
        EXPECT_EQ(test::file_bytes(target), "old");  // nothing replaced before the commit
        EXPECT_TRUE(out.commit());
        EXPECT_FALSE(out.commit());
    }
    EXPECT_EQ(test::file_bytes(target), expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"export.csv"});

    {  // given up without a commit: the old file stays and nothing is left beside it
        platform::FileOutput out(target);
        out.append("partial");
    }
    EXPECT_EQ(test::file_bytes(target), expected);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"export.csv"});
}

TEST(WriteFileReplacing, WritesInPlaceInAFolderThatTakesNoNewFile) {
    test::TempDir dir;
    const fs::path folder = dir.path / "shared";
    fs::create_directory(folder);
    const fs::path file = folder / "export.csv";
    dir.file("shared/export.csv", "an older and much longer file\n");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);  // the folder stays root's, 0755
    } else {
        fs::permissions(folder, fs::perms(0555));
    }
    bool replaced = false;
    bool created = true;
    {
        std::optional<EffectiveUser> user;
        if (root) {
            user.emplace(nobody);
            ASSERT_TRUE(user->ok);
        }
        replaced = write_file_replacing(file, "new\n");
        created = write_file_replacing(folder / "other.csv", "x");
    }
    fs::permissions(folder, fs::perms(0755));
    EXPECT_TRUE(replaced);
    EXPECT_EQ(test::file_bytes(file), "new\n");
    EXPECT_FALSE(created);  // a new file has no place there
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(WriteFileReplacing, HardLinkedFileKeepsSharingItsContent) {
    test::TempDir dir;
    const fs::path file = dir.file("export.csv", "an older and much longer file\n");
    const fs::path other = dir.path / "copy.csv";
    fs::create_hard_link(file, other);

    EXPECT_TRUE(write_file_replacing(file, "new\n"));
    EXPECT_EQ(test::file_bytes(file), "new\n");
    EXPECT_EQ(test::file_bytes(other), "new\n");
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"copy.csv", "export.csv"}));
}

TEST(WriteFileReplacing, ReplacedFileKeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    test::TempDir dir;
    const fs::path file = dir.file("export.csv", "old");
    ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);

    EXPECT_TRUE(write_file_replacing(file, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody);
    EXPECT_EQ(info.st_gid, nobody);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(test::file_bytes(file), "new");
}

TEST(WriteFileReplacing, FullFileSystemIsReportedAndKeepsTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    test::TempDir dir;
    const SmallTmpfs small(dir.path / "small");
    if (!small.mounted) GTEST_SKIP() << "no tmpfs could be mounted";
    const fs::path file = small.path / "export.csv";
    const fs::path linked = small.path / "linked.csv";
    std::ofstream(file) << "old\n";
    std::ofstream(linked) << "old\n";
    fs::create_hard_link(linked, small.path / "linked2.csv");
    const std::string large(std::size_t{256} << 10, 'x');

    EXPECT_FALSE(write_file_replacing(file, large));
    EXPECT_EQ(test::file_bytes(file), "old\n");
    EXPECT_FALSE(write_file_replacing(linked, large));  // in place: no room, nothing written
    EXPECT_EQ(test::file_bytes(linked), "old\n");
    EXPECT_FALSE(write_file_replacing(small.path / "new.csv", large));
    {
        platform::FileOutput out(small.path / "rows.csv");
        for (int row = 0; row < 20'000 && out.ok(); ++row) out.append("10.0.0.0/8,10.1.0.0/16\n");
        EXPECT_FALSE(out.ok());
        EXPECT_FALSE(out.commit());
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(small.path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"export.csv", "linked.csv", "linked2.csv"}));
}

// The settings folder under a temporary APPDATA, for one test.
struct SettingsFolder {
    SettingsFolder() { fs::create_directories(folder); }
    test::TempDir dir;
    test::ScopedEnvironment appdata{"APPDATA", dir.path.string()};
    fs::path folder = dir.path / "Brisvane" / "Tessarine";
};

TEST(RegularFilesOnly, SettingsFileThatIsAPipeIsLeftAloneSilently) {
    const Watchdog watchdog;
    const SettingsFolder settings;
    const fs::path file = settings.folder / "tessar.ini";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);

    App app;
    app.selected_language = UiLanguage::German;
    app.dark_theme = false;
    read_settings(app);
    EXPECT_EQ(app.selected_language, UiLanguage::German);
    EXPECT_FALSE(app.dark_theme);
    save_settings(app);
    EXPECT_EQ(kind(file), S_IFIFO);
}

// A hard-linked file is written in place, but only once the whole document is at hand and the
// room for it is reserved: wherever the document waits (beside the file, in the folder for
// temporary files, in memory), a file system without that room keeps both names' old content.
TEST(WriteFileReplacing, InPlaceWriteOnAFullFileSystemStartsOnlyWhenItCanFinish) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const std::string old_content(3000, 'o');
    std::string document;
    for (int row = 0; document.size() < 10'000; ++row) {
        document += "10." + std::to_string(row) + ".0.0/16,10." + std::to_string(row) + ".1.0/24,contains\n";
    }
    constexpr std::uint64_t page = 4096;
    struct Case {
        const char* name;
        bool folder_takes_files;  // else written by a user who may only write the file itself
        bool temp_folder;         // else TMPDIR names no folder
        std::uint64_t free;
        bool written;
    };
    const Case cases[] = {
        {"waits beside, full", true, true, 0, false},
        {"waits beside, room", true, true, 8 * page, true},
        {"waits in the temp folder, full", false, true, 0, false},
        {"waits in the temp folder, too little room", false, true, page, false},
        {"waits in the temp folder, room", false, true, 3 * page, true},
        {"waits in memory, full", false, false, 0, false},
        {"waits in memory, room", false, false, 3 * page, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const SmallTmpfs small(dir.path / "small");
        if (!small.mounted) GTEST_SKIP() << "no tmpfs could be mounted";
        const fs::path folder = small.path / "shared";
        fs::create_directory(folder);
        const fs::path file = folder / "export.csv";
        const fs::path linked = folder / "linked.csv";
        std::ofstream(file) << old_content;
        fs::create_hard_link(file, linked);
        ASSERT_EQ(::chown(file.c_str(), nobody, nobody), 0);
        ASSERT_TRUE(test::fill_file_system(small.path, c.free));

        bool written = false;
        {
            std::optional<test::ScopedEnvironment> tmpdir;
            if (!c.temp_folder) tmpdir.emplace("TMPDIR", "/nonexistent");
            std::optional<EffectiveUser> user;
            if (!c.folder_takes_files) {
                user.emplace(nobody);
                ASSERT_TRUE(user->ok);
            }
            written = write_file_replacing(file, document);
        }
        // What a name holds, told short: the old content, the document or something else.
        const auto content = [&](const fs::path& path) {
            const std::string bytes = test::file_bytes(path);
            return bytes == old_content ? std::string("old")
                   : bytes == document  ? std::string("new")
                                        : std::to_string(bytes.size()) + " other bytes";
        };
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(content(file), c.written ? "new" : "old");
        EXPECT_EQ(content(linked), c.written ? "new" : "old");
        EXPECT_EQ(fs::hard_link_count(file), 2u);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    }
}

// A POSIX access control list as the kernel keeps it in system.posix_acl_access: the owner's
// bits, `nobody` with read and write, the group with read, the mask read and write, others none.
std::string acl_with_nobody(unsigned owner_bits) {
    std::string acl;
    const auto put = [&acl](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(2, 4);  // version
    const struct {
        std::uint16_t tag, bits;
        std::uint32_t id;
    } entries[] = {{0x01, static_cast<std::uint16_t>(owner_bits), ~0u}, {0x02, 6, nobody}, {0x04, 4, ~0u},
                   {0x10, 6, ~0u}, {0x20, 0, ~0u}};
    for (const auto& entry : entries) {
        put(entry.tag, 2);
        put(entry.bits, 2);
        put(entry.id, 4);
    }
    return acl;
}

std::optional<std::string> attribute(const fs::path& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// What a file's replacement must keep besides its owner: mode, access control list and the
// user's own extended attribute.
struct Kept {
    mode_t mode;
    std::optional<std::string> acl;
    std::optional<std::string> origin;
    bool operator==(const Kept&) const = default;
    friend void PrintTo(const Kept& kept, std::ostream* out) {
        *out << "mode " << std::oct << kept.mode << std::dec << (kept.acl ? ", a list" : ", no list")
             << ", user.origin " << kept.origin.value_or("(none)");
    }
};
Kept kept(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return {info.st_mode & 07777, attribute(path, "system.posix_acl_access"), attribute(path, "user.origin")};
}

TEST(WriteFileReplacing, ReplacedFileKeepsItsAccessControlListAndExtendedAttributes) {
    struct Case {
        const char* name;
        mode_t mode;
        bool acl;              // the file has the list with `nobody` in it
        bool folder_default;   // the folder gives new files a list of their own
        bool as_nobody;        // written by `nobody`, who owns the file
    };
    const Case cases[] = {
        {"list and attribute", 0640, true, false, false},
        // The owner may write the file but not read its attributes: they cannot be copied, so
        // the file is written in place.
        {"attributes the writer cannot read", 0200, false, false, true},
        // The new file beside would get the folder's default list; the file has none.
        {"folder with a default list", 0640, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.as_nobody && ::geteuid() != 0) continue;
        test::TempDir dir;
        const fs::path file = dir.file("export.csv", "old");
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (::setxattr(file.c_str(), "user.origin", "planner", 7, 0) != 0) {
            GTEST_SKIP() << "the file system keeps no user attributes";
        }
        const std::string acl = acl_with_nobody((c.mode >> 6) & 7);
        if (c.acl && ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
            GTEST_SKIP() << "the file system keeps no access control lists";
        }
        if (c.folder_default) {
            ASSERT_EQ(::setxattr(dir.path.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0), 0);
        }
        if (c.as_nobody) {  // the group stays the writer's own, so that the new file could take it
            ASSERT_EQ(::chown(dir.path.c_str(), nobody, ::getegid()), 0);
            ASSERT_EQ(::chown(file.c_str(), nobody, ::getegid()), 0);
        }
        const Kept before = kept(file);
        bool written = false;
        {
            std::optional<EffectiveUser> user;
            if (c.as_nobody) {
                user.emplace(nobody);
                ASSERT_TRUE(user->ok);
            }
            written = write_file_replacing(file, "new");
        }
        EXPECT_TRUE(written);
        EXPECT_EQ(test::file_bytes(file), "new");
        EXPECT_EQ(kept(file), before);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"export.csv"});
    }

    // The settings file goes the same way.
    const SettingsFolder settings;
    const fs::path ini = settings.folder / "tessar.ini";
    std::ofstream(ini) << "theme=Dark\n";
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    const std::string acl = acl_with_nobody(6);
    ASSERT_EQ(::setxattr(ini.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
    ASSERT_EQ(::setxattr(ini.c_str(), "user.origin", "planner", 7, 0), 0);
    const Kept before = kept(ini);
    App app;
    app.dark_theme = false;
    save_settings(app);
    EXPECT_NE(test::file_bytes(ini).find("theme=Light"), std::string::npos);
    EXPECT_EQ(kept(ini), before);
}

// As a shell's redirection does: a link to a name that does not exist yet creates that file
// and stays a link; where that name cannot be made, nothing changes.
TEST(WriteFileReplacing, DanglingLinkCreatesTheFileItNames) {
    test::TempDir dir;
    fs::create_directory(dir.path / "elsewhere");
    struct Case {
        const char* link;
        std::vector<std::pair<std::string, std::string>> chain;  // link name, what it points to
        const char* created;  // the file the write makes, relative to the folder; none when it fails
    };
    const std::string absolute = (dir.path / "elsewhere" / "absolute.csv").string();
    const Case cases[] = {
        {"a.csv", {{"a.csv", "elsewhere/not_yet.csv"}}, "elsewhere/not_yet.csv"},
        {"b.csv", {{"b.csv", absolute}}, "elsewhere/absolute.csv"},
        {"c.csv", {{"c.csv", "c2.csv"}, {"c2.csv", "elsewhere/chained.csv"}}, "elsewhere/chained.csv"},
        {"d.csv", {{"d.csv", "missing/d.csv"}}, nullptr},
        {"e.csv", {{"e.csv", "e2.csv"}, {"e2.csv", "e.csv"}}, nullptr},  // a loop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        for (const auto& [name, to] : c.chain) fs::create_symlink(to, dir.path / name);
        EXPECT_EQ(write_file_replacing(dir.path / c.link, "new\n"), c.created != nullptr);
        for (const auto& [name, to] : c.chain) {
            EXPECT_EQ(kind(dir.path / name), S_IFLNK);
            EXPECT_EQ(fs::read_symlink(dir.path / name), to);
        }
        if (c.created) {
            EXPECT_EQ(test::file_bytes(dir.path / c.created), "new\n");
        }
    }
    EXPECT_FALSE(fs::exists(dir.path / "missing"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "elsewhere"), fs::directory_iterator()), 3);

    const SettingsFolder settings;
    const fs::path ini = settings.folder / "tessar.ini";
    fs::create_directory(settings.dir.path / "dotfiles");
    fs::create_symlink("../../dotfiles/tessar.ini", ini);
    App app;
    app.dark_theme = false;
    save_settings(app);
    EXPECT_EQ(kind(ini), S_IFLNK);
    EXPECT_NE(test::file_bytes(settings.dir.path / "dotfiles" / "tessar.ini").find("theme=Light"), std::string::npos);
}

// A file mounted over another one cannot be renamed over; it is written in place.
TEST(WriteFileReplacing, MountedFileIsWrittenInPlace) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    test::TempDir dir;
    fs::create_directory(dir.path / "shown");
    const fs::path source = dir.file("source.csv", "an older and much longer file\n");
    const fs::path file = dir.file("shown/export.csv", "");
    const test::BindMount mount(source, file);
    if (!mount.mounted) GTEST_SKIP() << "no file could be mounted";

    EXPECT_TRUE(write_file_replacing(file, "new\n"));
    EXPECT_EQ(test::file_bytes(file), "new\n");
    EXPECT_EQ(test::file_bytes(source), "new\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "shown"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tessar::app
