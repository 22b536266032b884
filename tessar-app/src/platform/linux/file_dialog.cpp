// The native open and save dialogs: GTK 3's GtkFileChooserNative, run modally on the calling
// thread (it uses the desktop's file-chooser portal where there is one).
#include <GLFW/glfw3.h>
#include <gtk/gtk.h>

#include <clocale>
#include <string>

#include "platform/dialog_input.hpp"
#include "platform/platform.hpp"

namespace tessar::platform {
namespace {

// The program keeps no file but its settings, but GTK's file chooser adds every chosen file to
// the desktop's list of recently used files. Its one switch against that, the setting
// gtk-recent-files-enabled, makes GTK write the list out empty, losing every other program's
// entries. So this process's recent-files manager never writes the list: what happens to it
// (the chooser's additions) stays in memory, and the file on disk is left as it was.
void keep_recent_files_as_they_are() {
    auto* recent_class = static_cast<GtkRecentManagerClass*>(g_type_class_ref(GTK_TYPE_RECENT_MANAGER));
    recent_class->changed = [](GtkRecentManager*) {};
}

// Typing a path into the open dialog ("/" or "~" first) makes GTK's chooser move the focus to
// its location field before that field is realized, and the release of that first key then
// reaches a widget that is not realized yet: GTK logs a critical error and ignores the event.
// Such a release is dropped here instead, which has the same effect without the message.
void handle_gdk_event(GdkEvent* event, gpointer) {
    if (event->type == GDK_KEY_RELEASE) {
        GtkWidget* widget = gtk_get_event_widget(event);
        GtkWidget* toplevel = widget != nullptr ? gtk_widget_get_toplevel(widget) : nullptr;
        GtkWidget* focus = toplevel != nullptr && GTK_IS_WINDOW(toplevel)
                               ? gtk_window_get_focus(GTK_WINDOW(toplevel))
                               : nullptr;
        if (focus != nullptr && gtk_widget_get_realized(focus) == FALSE) return;
    }
    gtk_main_do_event(event);
}

// GTK sets the whole C locale from the environment when it starts. The program keeps its own
// ("C", so number formatting never changes under it); only the messages category is taken, so
// that the dialog speaks the desktop's language.
bool gtk_ready() {
    static const bool ready = [] {
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        const bool ok = gtk_init_check(nullptr, nullptr) != FALSE;
        const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
        std::setlocale(LC_ALL, saved.c_str());
        std::setlocale(LC_MESSAGES, messages.c_str());
        if (ok) {
            keep_recent_files_as_they_are();
            gdk_event_handler_set(handle_gdk_event, nullptr, nullptr);
        }
        return ok;
    }();
    return ready;
}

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

// GTK runs the dialog on its own connection to the display; what the user gave the main window
// meanwhile waits in GLFW's. Take it in now, so that it can be dropped, and forget a close
// request made meanwhile as well.
void take_in_main_window_events() {
    GLFWwindow* window = glfwGetCurrentContext();
    if (window == nullptr) return;
    const int closing = glfwWindowShouldClose(window);
    glfwPollEvents();
    glfwSetWindowShouldClose(window, closing);
}

std::optional<std::filesystem::path> run_chooser(GtkFileChooserAction action,
                                                 std::span<const FileFilter> filters,
                                                 std::string_view default_name) {
    if (!gtk_ready()) return std::nullopt;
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
    // Let GTK unmap the dialog now: the program's own loop does not run GTK's. What the main
    // window was given until then is dropped.
    while (gtk_events_pending() != FALSE) gtk_main_iteration();
    take_in_main_window_events();
    input_guard.drop_input_given_meanwhile();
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
