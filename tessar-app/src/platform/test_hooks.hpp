// Lets tests answer the message box and the file dialogs without a window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/file_dialogs.hpp"

namespace tessar::platform {

// While a hook is set, show_error_message hands it the caption and the text and shows nothing.
// An empty hook restores the message box.
using ErrorMessageHook = std::function<void(std::string_view caption, std::string_view text)>;
inline ErrorMessageHook& error_message_hook_for_tests() {
    static ErrorMessageHook hook;
    return hook;
}
inline void set_error_message_hook_for_tests(ErrorMessageHook hook) {
    error_message_hook_for_tests() = std::move(hook);
}

// While a hook is set, both dialogs return what it returns (`save` tells which dialog asked) and
// show nothing. An empty hook restores them.
struct FileDialogRequest {
    bool save = false;
    std::span<const FileFilter> filters;
    std::string_view default_name;       // save only
    std::string_view default_extension;  // save only
};
using FileDialogHook = std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)>;
inline FileDialogHook& file_dialog_hook_for_tests() {
    static FileDialogHook hook;
    return hook;
}
inline void set_file_dialog_answer_for_tests(FileDialogHook hook) {
    file_dialog_hook_for_tests() = std::move(hook);
}

}  // namespace tessar::platform
