// The file helpers over what a user's disk can hold besides plain files in writable folders:
// pipes, devices and folders (refused without blocking), a read-only folder holding a writable
// file, hard links, a replaced file's owner, and a full file system.
//
// Nothing here may hang: every pipe the tests open themselves is opened non-blocking, and a
// watchdog ends the test program if a helper blocks all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    EXPECT_FALSE(write_file_replacing(linked, large));  // in place: reported, whatever is left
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
    SettingsFolder() {
        if (const char* old = std::getenv("APPDATA")) saved = old;
        ::setenv("APPDATA", dir.path.c_str(), 1);
        fs::create_directories(folder);
    }
    ~SettingsFolder() {
        if (saved) {
            ::setenv("APPDATA", saved->c_str(), 1);
        } else {
            ::unsetenv("APPDATA");
        }
    }
    test::TempDir dir;
    fs::path folder = dir.path / "Brisvane" / "Tessarine";
    std::optional<std::string> saved;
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

}  // namespace
}  // namespace tessar::app
