// Answers the platform's open and save dialogs for one test, without a window, and keeps a copy
// of every request (the request itself only borrows the caller's filters and names).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/test_hooks.hpp"

namespace tessar::test {

struct AnsweredDialog {
    struct Request {
        bool save;
        std::vector<platform::FileFilter> filters;
        std::string default_name, default_extension;
    };

    explicit AnsweredDialog(std::optional<std::filesystem::path> answer) {
        platform::set_file_dialog_answer_for_tests([this, answer](const platform::FileDialogRequest& r) {
            requests.push_back({r.save, {r.filters.begin(), r.filters.end()}, std::string(r.default_name),
                                std::string(r.default_extension)});
            return answer;
        });
    }
    ~AnsweredDialog() { platform::set_file_dialog_answer_for_tests(nullptr); }
    AnsweredDialog(const AnsweredDialog&) = delete;
    AnsweredDialog& operator=(const AnsweredDialog&) = delete;

    std::vector<Request> requests;
};

}  // namespace tessar::test
