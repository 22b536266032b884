// The edit a subnet-map block asks for; the map returns it, its caller applies or drops it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tessar::app {

struct MapAction {
    enum Kind : std::uint8_t { Split, Join };

    Kind kind = Split;
    std::size_t first = 0;   // Split: the block; Join: the block with the lower address
    std::size_t second = 0;  // Join: its upper neighbour

    static constexpr MapAction split(std::size_t index) { return {Split, index, 0}; }
    static constexpr MapAction join(std::size_t lower, std::size_t upper) {
        return {Join, lower, upper};
    }
    friend constexpr bool operator==(const MapAction&, const MapAction&) = default;
};

}  // namespace tessar::app
