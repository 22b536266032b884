#include "platform/linux/gtk_ready.hpp"

#include <gtk/gtk.h>

#include <clocale>
#include <string>

namespace tessar::platform::linux_gtk {

// GTK sets the whole C locale from the environment when it starts. The program keeps its own
// ("C", so number formatting never changes under it); only the messages category is taken.
bool gtk_ready() {
    static const bool ready = [] {
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        const bool ok = gtk_init_check(nullptr, nullptr) != FALSE;
        const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
        std::setlocale(LC_ALL, saved.c_str());
        std::setlocale(LC_MESSAGES, messages.c_str());
        return ok;
    }();
    return ready;
}

}  // namespace tessar::platform::linux_gtk
