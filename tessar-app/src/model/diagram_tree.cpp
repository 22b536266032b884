#include "model/diagram_tree.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tessar::app {

namespace {

constexpr std::uint32_t none = NetworkNesting::root;

// Asks for the cache line of `at` without waiting for it.
inline void prefetch(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}

// Whether root a comes before root b: the larger block first, then the lower address, equal
// networks in list order. Only roots of different families need it: the entries of one family are
// in this order already.
bool root_before(const Network& a, std::uint32_t a_position, const Network& b, std::uint32_t b_position) {
    const int a_hosts = max_prefix(a.family) - a.prefix;
    const int b_hosts = max_prefix(b.family) - b.prefix;
    if (a_hosts != b_hosts) return a_hosts > b_hosts;
    if (a.address_value() != b.address_value()) return a.address_value() < b.address_value();
    return a_position < b_position;
}

// The rows of the entries [begin, end) of the nesting of `list` into `tree`, each row's index
// the entry's list position, and the outlines by that position into `outlined` unless it is
// empty. The entries put each parent before its children, so the rows follow from the sizes of
// the subtrees: a root's row is the count of the rows of the roots before it, a child's the row
// below its parent plus the sizes of its earlier siblings. That is the depth-first order, with the
// roots and each network's children in sorted order.
void number_rows(std::span<const Network> list, const NetworkNesting& nesting, std::size_t begin, std::size_t end,
                 DiagramBuffers& buffers, DiagramTree& tree, std::span<std::uint8_t> outlined) {
    const std::span<const std::uint32_t> order = nesting.order();
    const std::span<const std::uint32_t> parent = nesting.parent();
    const std::size_t m = end - begin;
    const auto local = [begin](std::uint32_t entry) { return static_cast<std::size_t>(entry) - begin; };
    std::vector<std::uint32_t>& next_row = buffers.next_row;
    std::vector<std::uint32_t>& row = buffers.row;
    next_row.assign(m, 1);
    for (std::size_t j = m; j-- > 0;) {
        const std::uint32_t p = parent[begin + j];
        if (p != none) next_row[local(p)] += next_row[j];
    }
    row.resize(m);
    tree.index.resize(m);
    tree.parent.resize(m);

    // The roots: those of each family in entry order, the two families merged.
    const std::size_t split = std::clamp(nesting.v4_count(), begin, end);
    std::size_t v4_at = begin;
    std::size_t v6_at = split;
    std::uint32_t next_root = 0;
    while (true) {
        while (v4_at < split && parent[v4_at] != none) ++v4_at;
        while (v6_at < end && parent[v6_at] != none) ++v6_at;
        if (v4_at == split && v6_at == end) break;
        const bool v4_next = v6_at == end || (v4_at < split && root_before(list[order[v4_at]], order[v4_at],
                                                                           list[order[v6_at]], order[v6_at]));
        const std::size_t j = local(static_cast<std::uint32_t>(v4_next ? v4_at++ : v6_at++));
        row[j] = next_root;
        next_root += std::exchange(next_row[j], next_root + 1);
    }

    // A child's parent and its list position lie anywhere in the arrays: asked for a few entries
    // ahead, they are in the cache when the entry is numbered.
    constexpr std::size_t ahead = 16;
    for (std::size_t j = 0; j < m; ++j) {
        if (j + ahead < m) {
            const std::uint32_t later = parent[begin + j + ahead];
            if (later != none) {
                prefetch(&next_row[local(later)]);
                prefetch(&row[local(later)]);
                if (!outlined.empty()) {
                    prefetch(&order[later]);
                    prefetch(&outlined[order[begin + j + ahead]]);
                }
            }
        }
        const std::uint32_t p = parent[begin + j];
        const std::uint32_t index = order[begin + j];
        if (p == none) {
            tree.index[row[j]] = index;
            tree.parent[row[j]] = diagram_root;
            continue;
        }
        const std::uint32_t r = next_row[local(p)];
        next_row[local(p)] += std::exchange(next_row[j], r + 1);
        row[j] = r;
        tree.index[r] = index;
        tree.parent[r] = row[local(p)];
        if (!outlined.empty()) {
            outlined[index] = 1;
            outlined[order[p]] = 1;
        }
    }
}

}  // namespace

DiagramTree diagram_tree(std::span<const Network> networks) {
    DiagramBuffers buffers;
    buffers.nesting.assign(networks);
    DiagramTree tree;
    number_rows(networks, buffers.nesting, 0, networks.size(), buffers, tree, {});
    return tree;
}

void build_family_diagrams(std::span<const Network> list, bool outlines, DiagramBuffers& buffers,
                           FamilyDiagram& v4, FamilyDiagram& v6) {
    try {
        const auto v4_count = static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const Network& network) { return network.family == IpVersion::V4; }));
        v4.networks.clear();
        v6.networks.clear();
        if (v4_count == list.size() || v4_count == 0) {
            // One family: the list as it is, in one copy.
            (v4_count == 0 ? v6 : v4).networks.assign(list.begin(), list.end());
        } else {
            v4.networks.reserve(v4_count);
            v6.networks.reserve(list.size() - v4_count);
            for (const Network& network : list) (network.family == IpVersion::V4 ? v4 : v6).networks.push_back(network);
        }
        // Each family nested on its own, so that an entry's list position is its place in its
        // family's list: the rows take it without a lookup.
        for (FamilyDiagram* family : {&v4, &v6}) {
            family->outlined.assign(family->networks.size(), 0);
            buffers.nesting.assign(family->networks);
            number_rows(family->networks, buffers.nesting, 0, family->networks.size(), buffers, family->tree,
                        outlines ? std::span<std::uint8_t>(family->outlined) : std::span<std::uint8_t>());
        }
    } catch (...) {
        v4 = {};
        v6 = {};
        throw;
    }
}

}  // namespace tessar::app
