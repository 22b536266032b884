// Services for the running process as a whole.
#pragma once

#include <string_view>

namespace tessar::platform {

// Marks the running process (a named mutex on Windows; nothing elsewhere). Never fails.
void create_named_mutex(std::string_view name);

// Lets the process keep the memory it frees (up to some tens of megabytes) for its next
// allocations instead of handing it back at once: a recompute frees and takes buffers of the
// same sizes on every keystroke, and fresh pages cost a fault each. Never fails.
void keep_freed_memory();

}  // namespace tessar::platform
