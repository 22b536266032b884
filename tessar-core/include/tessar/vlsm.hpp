// Variable-length subnet allocation inside one IPv4 parent network.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "tessar/subnet.hpp"

namespace tessar {

struct VlsmRequirement {
    std::string name;
    std::uint32_t hosts = 0;
};

struct VlsmAllocation {
    std::string name;
    std::uint32_t required_hosts = 0;
    Network network;
    u128 usable_hosts{};
    u128 waste{};
};

struct VlsmResult {
    std::vector<VlsmAllocation> allocations;  // in the order of the requirements
    std::vector<Network> free_blocks;         // maximal aligned blocks, ascending
};

struct VlsmError {
    enum Kind : std::uint8_t { ExceedsCapacity, CannotFit, Ipv6NotSupported, Parse };

    Kind kind = ExceedsCapacity;
    std::string name;   // the failing requirement, for CannotFit
    ParseError parse;   // for Parse

    friend bool operator==(const VlsmError&, const VlsmError&) = default;
};

// Half-open range [start, end) of IPv4 addresses; 64 bits hold an end of 2^32.
struct AddressRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

std::expected<VlsmResult, VlsmError> allocate_vlsm(const Network& parent,
                                                   std::span<const VlsmRequirement> requirements);
std::vector<AddressRange> allocation_ranges(std::span<const VlsmAllocation> allocations);
// Appends the maximal aligned blocks that tile [start, start + length).
void push_free_blocks(std::vector<Network>& free_blocks, std::uint32_t start, std::uint64_t length);

}  // namespace tessar
