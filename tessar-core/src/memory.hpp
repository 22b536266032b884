// Memory hints for the few buffers of many megabytes that the core fills at once.
#pragma once

#include <cstddef>

namespace tessar::detail {

// Asks the kernel to back [data, data + bytes) with huge pages where it can (Linux), which
// saves most of the page faults of filling a large fresh buffer. A hint only: where it is not
// available or declined, nothing changes.
void prefer_huge_pages(void* data, std::size_t bytes);

}  // namespace tessar::detail
