// The native open and save dialogs: GTK 3's GtkFileChooserNative, run modally on the calling
// thread (it uses the desktop's file-chooser portal where there is one).
#include <gtk/gtk.h>

#include <string>

#include "platform/dialog_input.hpp"
#include "platform/linux/gtk_ready.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/test_hooks.hpp"

namespace tessar::platform {
namespace {

// "csv" -> "*.[cC][sS][vV]": GTK 3 patterns are case-sensitive, and REPORT.CSV is a CSV file too.
std::string extension_pattern(std::string_view extension) {
    if (extension == "*") return "*";
    std::string pattern = "*.";
    for (const char c : extension) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (!lower && !upper) {
            pattern += c;
            continue;
        }
        pattern += '[';
        pattern += static_cast<char>(lower ? c : c - 'A' + 'a');
        pattern += static_cast<char>(lower ? c - 'a' + 'A' : c);
        pattern += ']';
    }
    return pattern;
}

std::optional<std::filesystem::path> run_chooser(GtkFileChooserAction action,
                                                 std::span<const FileFilter> filters,
                                                 std::string_view default_name) {
    if (!linux_gtk::gtk_ready()) return std::nullopt;
    DialogInputGuard input_guard;
    // No title, parent or button labels: the dialog's own defaults.
    GtkFileChooserNative* native =
        gtk_file_chooser_native_new(nullptr, nullptr, action, nullptr, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    for (const FileFilter& filter : filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        for (const std::string& extension : filter.extensions) {
            gtk_file_filter_add_pattern(gtk_filter, extension_pattern(extension).c_str());
        }
        gtk_file_chooser_add_filter(chooser, gtk_filter);  // the chooser takes the reference
    }
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE) {
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk_file_chooser_set_current_name(chooser, std::string(default_name).c_str());
    }
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);

    std::optional<std::filesystem::path> chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native)) == GTK_RESPONSE_ACCEPT) {
        // The name as the file system spells it, so that it opens whatever its encoding; a
        // location without a local path (a remote one) counts as no choice.
        if (gchar* filename = gtk_file_chooser_get_filename(chooser)) {
            chosen = std::filesystem::path(filename);
            g_free(filename);
        }
    }
    g_object_unref(native);
    linux_gtk::finish_modal(input_guard);
    return chosen;
}

}  // namespace

std::optional<std::filesystem::path> open_file_dialog(std::span<const FileFilter> filters) {
    if (const FileDialogHook& hook = file_dialog_hook_for_tests()) return hook({false, filters, {}, {}});
    return run_chooser(GTK_FILE_CHOOSER_ACTION_OPEN, filters, {});
}

std::optional<std::filesystem::path> save_file_dialog(std::span<const FileFilter> filters,
                                                      std::string_view default_name,
                                                      std::string_view default_extension) {
    if (const FileDialogHook& hook = file_dialog_hook_for_tests()) {
        return hook({true, filters, default_name, default_extension});
    }
    // GTK's chooser has no default extension: the name comes back as typed, and the overwrite
    // question was asked for exactly that name.
    return run_chooser(GTK_FILE_CHOOSER_ACTION_SAVE, filters, default_name);
}

}  // namespace tessar::platform
