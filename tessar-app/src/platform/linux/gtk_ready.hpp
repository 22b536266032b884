// GTK, started once for the dialogs and message boxes that the program shows on its own thread.
#pragma once

namespace tessar::platform::linux_gtk {

// Starts GTK on first use; false when it cannot start (no display). The program's C locale stays
// as it was, but for the messages category, so that GTK's own texts speak the desktop's language.
bool gtk_ready();

// GTK runs its dialogs on its own connection to the display; what the user gave the main window
// meanwhile waits in GLFW's. Takes it in now, so that it can be dropped (DialogInputGuard), and
// forgets a close request made meanwhile as well.
void take_in_main_window_events();

}  // namespace tessar::platform::linux_gtk
