// The desktop the window opens on.
#pragma once

#include <cstdint>
#include <optional>

namespace tessar::platform {

// The desktop work area in screen pixels (left, top, right, bottom).
struct WorkArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The desktop work area of the primary monitor, when it can be read.
std::optional<WorkArea> desktop_work_area();

}  // namespace tessar::platform
