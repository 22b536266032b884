#include "platform/linux/gtk_ready.hpp"

#include <GLFW/glfw3.h>
#include <gtk/gtk.h>

#include <clocale>
#include <string>

namespace tessar::platform::linux_gtk {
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

}  // namespace

// GTK sets the whole C locale from the environment when it starts. The program keeps its own
// ("C", so number formatting never changes under it); only the messages category is taken, so
// that the dialogs speak the desktop's language.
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

void finish_modal(DialogInputGuard& input_guard) {
    while (gtk_events_pending() != FALSE) gtk_main_iteration();
    if (GLFWwindow* window = glfwGetCurrentContext()) {
        const int closing = glfwWindowShouldClose(window);
        glfwPollEvents();
        glfwSetWindowShouldClose(window, closing);
    }
    input_guard.drop_input_given_meanwhile();
}

}  // namespace tessar::platform::linux_gtk
