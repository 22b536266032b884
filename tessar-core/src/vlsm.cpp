#include "tessar/vlsm.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <numeric>

namespace tessar {
namespace {

// One requirement placed in the parent: its block prefix and the block's offset from the parent.
struct Placement {
    std::uint64_t offset = 0;
    std::uint8_t prefix = 32;
};

constexpr std::uint64_t block_size(unsigned prefix) { return std::uint64_t{1} << (32 - prefix); }

}  // namespace

std::expected<VlsmResult, VlsmError> allocate_vlsm(const Network& parent,
                                                   std::span<const VlsmRequirement> requirements) {
    if (parent.family == IpVersion::V6) return std::unexpected(VlsmError{VlsmError::Ipv6NotSupported, {}, {}});
    VlsmResult result;
    if (requirements.empty()) {
        result.free_blocks.push_back(parent);
        return result;
    }

    // Largest first; equal host counts keep their input order.
    std::vector<std::uint32_t> order(requirements.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return requirements[a].hosts > requirements[b].hosts;
    });

    // Place every block before copying any name, so a failure allocates little.
    const std::uint64_t parent_size = block_size(parent.prefix);
    std::vector<Placement> placed(requirements.size());
    std::uint64_t offset = 0;
    for (const std::uint32_t index : order) {
        const VlsmRequirement& req = requirements[index];
        const auto prefix = prefix_for_hosts(req.hosts);
        if (!prefix || *prefix < parent.prefix) {
            return std::unexpected(VlsmError{VlsmError::CannotFit, req.name, {}});
        }
        const std::uint64_t size = block_size(*prefix);
        const std::uint64_t aligned = (offset + size - 1) & ~(size - 1);
        if (aligned + size > parent_size) return std::unexpected(VlsmError{VlsmError::ExceedsCapacity, {}, {}});
        placed[index] = Placement{aligned, *prefix};
        offset = aligned + size;
    }

    // Written straight into input order, which is what sorting by input index gives.
    result.allocations.reserve(requirements.size());
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const Placement& pl = placed[i];
        const u128 usable = pl.prefix == 32 ? u128{1} : u128{block_size(pl.prefix) - 2};
        const u128 required{requirements[i].hosts};
        result.allocations.push_back(VlsmAllocation{
            requirements[i].name,
            requirements[i].hosts,
            Network::v4(parent.v4_addr + static_cast<std::uint32_t>(pl.offset), pl.prefix),
            usable,
            usable > required ? usable - required : u128{},
        });
    }

    // Blocks placed largest first, each aligned to its own size, never leave a gap: in placement
    // order the ranges are already sorted by start, so the walk needs no sort of its own.
    std::uint64_t cursor = parent.v4_addr;
    for (const std::uint32_t index : order) {
        const std::uint64_t start = parent.v4_addr + placed[index].offset;
        if (start > cursor) {
            push_free_blocks(result.free_blocks, static_cast<std::uint32_t>(cursor), start - cursor);
        }
        cursor = start + block_size(placed[index].prefix);
    }
    const std::uint64_t end = parent.v4_addr + parent_size;
    if (end > cursor) push_free_blocks(result.free_blocks, static_cast<std::uint32_t>(cursor), end - cursor);
    return result;
}

std::vector<AddressRange> allocation_ranges(std::span<const VlsmAllocation> allocations) {
    std::vector<AddressRange> ranges;
    ranges.reserve(allocations.size());
    for (const VlsmAllocation& a : allocations) {
        const std::uint64_t start = a.network.v4_addr;
        ranges.push_back(AddressRange{start, start + block_size(a.network.prefix)});
    }
    return ranges;
}

void push_free_blocks(std::vector<Network>& free_blocks, std::uint32_t start, std::uint64_t length) {
    std::uint64_t at = start;
    while (length > 0) {
        // The largest block aligned at `at` that fits in what is left (a /1 at most).
        const unsigned align = at == 0 ? 31u : std::min(31u, static_cast<unsigned>(std::countr_zero(at)));
        const unsigned fit = std::min(31u, static_cast<unsigned>(std::bit_width(length)) - 1u);
        const unsigned k = std::min(align, fit);
        free_blocks.push_back(Network::v4(static_cast<std::uint32_t>(at), 32 - k));
        at += std::uint64_t{1} << k;
        length -= std::uint64_t{1} << k;
    }
}

}  // namespace tessar
