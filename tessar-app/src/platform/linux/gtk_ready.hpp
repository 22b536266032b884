// GTK, started once for the dialogs and message boxes that the program shows on its own thread.
#pragma once

#include "platform/dialog_input.hpp"

namespace tessar::platform::linux_gtk {

// Starts GTK on first use; false when it cannot start (no display). The program's C locale stays
// as it was, but for the messages category, so that GTK's own texts speak the desktop's language.
bool gtk_ready();

// After a modal dialog or message box has closed: lets GTK unmap it now (the program's own loop
// does not run GTK's), then drops what the user gave the main window meanwhile. GTK runs its
// windows on its own connection to the display, so that input still waits in GLFW's: it is taken
// in first, and a close request made meanwhile is forgotten as well.
void finish_modal(DialogInputGuard& input_guard);

}  // namespace tessar::platform::linux_gtk
