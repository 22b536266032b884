// Stands in for the platform's error message box for one test: every message is kept, none shown.
#pragma once

#include <string>
#include <vector>

#include "platform/test_hooks.hpp"

namespace tessar::test {

struct RecordedMessages {
    struct Message {
        std::string caption, text;
    };

    RecordedMessages() {
        platform::set_error_message_hook_for_tests([this](std::string_view caption, std::string_view text) {
            messages.push_back({std::string(caption), std::string(text)});
        });
    }
    ~RecordedMessages() { platform::set_error_message_hook_for_tests(nullptr); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    std::vector<Message> messages;
};

}  // namespace tessar::test
