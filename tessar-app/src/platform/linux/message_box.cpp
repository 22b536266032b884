// The error message box: a GTK message dialog with the error icon.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "platform/dialog_input.hpp"
#include "platform/linux/gtk_ready.hpp"
#include "platform/message_box.hpp"
#include "platform/test_hooks.hpp"

namespace tessar::platform {

void show_error_message(std::string_view caption, std::string_view text) {
    if (const ErrorMessageHook& hook = error_message_hook_for_tests()) {
        hook(caption, text);
        return;
    }
    const std::string caption_text(caption);
    // A path in the text comes as the file system spells it; GTK shows only valid UTF-8.
    gchar* message = g_utf8_make_valid(std::string(text).c_str(), -1);
    // Also on the terminal: the dialog may be unseen, or impossible without a display.
    std::fprintf(stderr, "%s: %s\n", caption_text.c_str(), message);
    if (linux_gtk::gtk_ready()) {
        // As with the file dialogs, the main window takes no input while the box is open.
        DialogInputGuard input_guard;
        GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                                   GTK_BUTTONS_OK, "%s", message);
        gtk_window_set_title(GTK_WINDOW(dialog), caption_text.c_str());
        // GTK 3 message dialogs show no icon of their own any more; the error sign is wanted here.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error", GTK_ICON_SIZE_DIALOG);
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), icon);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_show(icon);
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
        gtk_dialog_run(GTK_DIALOG(dialog));
        gtk_widget_destroy(dialog);
        linux_gtk::finish_modal(input_guard);
    }
    g_free(message);
}

}  // namespace tessar::platform
