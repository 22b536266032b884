// Export into places on a Linux disk that take no file, clicked as a person would: the failure is
// shown in the error message box with the path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include "model/languages.hpp"
#include "support/ui_driver.hpp"
#include "views/export_buttons.hpp"
#include "answered_dialog.hpp"
#include "linux_file_setups.hpp"
#include "recorded_messages.hpp"
#include "temp_dir.hpp"
#include "test_networks.hpp"

namespace tessar::app {
namespace {

namespace fs = std::filesystem;
using test::EffectiveUser;
using test::kind;
using test::nobody;

// Export clicked with the save dialog answering a place that takes no file: a folder the user
// may not write to, a pipe in the way, a full file system. Each is shown in the error message box
// with the path, and no file is left there.
TEST(ExportFailureUi, PlacesThatTakeNoFileAreShownWithThePath) {
    const test::Watchdog watchdog;
    test::TempDir dir;
    const fs::path locked = dir.path / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms(0555));  // root passes that: it clicks as nobody there
    const fs::path fifo = dir.path / "table.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const bool root = ::geteuid() == 0;
    const test::SmallTmpfs small(dir.path / "small");
    if (small.mounted) {
        std::ofstream(small.path / "filler", std::ios::binary) << std::string(std::size_t{128} << 10, 'x');
    }
    const struct {
        const char* what;
        fs::path path;
        bool run = true;
        bool as_nobody = false;
    } cases[] = {
        {"read-only folder", locked / "table.csv", true, root},
        {"a pipe in the way", fifo},
        {"full file system", small.path / "table.csv", small.mounted},
    };
    const std::vector<Network> blocks = test::nets({"10.0.0.0/30", "10.0.0.4/30"});
    for (const auto& c : cases) {
        if (!c.run) continue;
        SCOPED_TRACE(c.what);
        test::AnsweredDialog dialog(c.path);
        test::RecordedMessages shown;
        ui_test::UiDriver ui;
        ui.frame([&] {
            ImGui::Begin("host");
            export_subnet_table(text_table(UiLanguage::English), blocks, true);
            ImGui::End();
        });
        ui.settle();
        {
            std::optional<EffectiveUser> user;
            if (c.as_nobody) {
                user.emplace(nobody);
                ASSERT_TRUE(user->ok);
            }
            ui.click("Export");
        }
        ASSERT_EQ(dialog.requests.size(), 1u);
        ASSERT_EQ(shown.messages.size(), 1u);
        EXPECT_EQ(shown.messages[0].caption, "Tessarine");
        EXPECT_EQ(shown.messages[0].text, "Export failed: '" + c.path.string() + "' could not be written");
        EXPECT_NE(kind(c.path), S_IFREG);
    }
    fs::permissions(locked, fs::perms(0755));
}

}  // namespace
}  // namespace tessar::app
