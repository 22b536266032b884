#include "model/diagram_tree.hpp"

#include <algorithm>
#include <cstdint>

namespace tessar::app {

namespace {

constexpr std::size_t none = diagram_root;

struct Entry {
    std::size_t index;
    const Network* net;
    u128 size;
};

// Largest block first, then the lower address; equal networks keep their list order.
std::vector<Entry> sorted_entries(std::span<const Network> networks) {
    std::vector<Entry> entries;
    entries.reserve(networks.size());
    for (std::size_t i = 0; i < networks.size(); ++i) {
        entries.push_back({i, &networks[i], total_addresses(networks[i])});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.size != b.size) return a.size > b.size;
        return a.net->address_value() < b.net->address_value();
    });
    return entries;
}

// The parent of each entry (a sorted position, or `none`): the deepest earlier container, the
// nearest one between equally deep containers. Two CIDR blocks nest or share nothing, so the
// containers of a network form one chain, and the deepest earlier one is the smallest: swept in
// address order (the larger block first at one address, equal ones in sorted order), the
// innermost block still open where the entry starts. Of equal networks, each is the parent of
// the next.
std::vector<std::size_t> parents_of(std::span<const Entry> entries) {
    const std::size_t n = entries.size();
    struct Range {
        u128 first;
        u128 last;
        IpVersion family;
        std::size_t entry;
    };
    std::vector<Range> ranges;
    ranges.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        const Network& net = *entries[j].net;
        ranges.push_back({net.address_value(), last_address_value(net), net.family, j});
    }
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) {
        if (a.family != b.family) return a.family < b.family;
        if (a.first != b.first) return a.first < b.first;
        if (a.last != b.last) return b.last < a.last;
        return a.entry < b.entry;
    });

    std::vector<std::size_t> parent(n, none);
    std::vector<const Range*> open;  // the chain of blocks around the sweep's position
    for (const Range& range : ranges) {
        while (!open.empty() && (open.back()->family != range.family || open.back()->last < range.first)) {
            open.pop_back();
        }
        if (!open.empty()) parent[range.entry] = open.back()->entry;
        open.push_back(&range);
    }
    return parent;
}

// Rows in depth-first order: roots in sorted order, each followed by its children's subtrees.
std::vector<std::size_t> rows_of(std::span<const std::size_t> parent) {
    const std::size_t n = parent.size();
    std::vector<std::size_t> first_child(n, none);
    std::vector<std::size_t> last_child(n, none);
    std::vector<std::size_t> next_sibling(n, none);
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t p = parent[j];
        if (p == none) continue;
        if (first_child[p] == none) {
            first_child[p] = j;
        } else {
            next_sibling[last_child[p]] = j;
        }
        last_child[p] = j;
    }

    std::vector<std::size_t> row(n, none);
    std::size_t next_row = 0;
    for (std::size_t root = 0; root < n; ++root) {
        if (parent[root] != none) continue;
        // Pre-order walk without a stack: down to the first child, else on to the next sibling of
        // the nearest ancestor that has one. Equal networks nest as deep as they are repeated.
        std::size_t at = root;
        while (true) {
            row[at] = next_row++;
            if (first_child[at] != none) {
                at = first_child[at];
                continue;
            }
            while (at != root && next_sibling[at] == none) at = parent[at];
            if (at == root) break;
            at = next_sibling[at];
        }
    }
    return row;
}

}  // namespace

DiagramTree diagram_tree(std::span<const Network> networks) {
    const std::vector<Entry> entries = sorted_entries(networks);
    const std::vector<std::size_t> parent = parents_of(entries);
    const std::vector<std::size_t> row = rows_of(parent);
    DiagramTree tree;
    tree.index.resize(entries.size());
    tree.parent.resize(entries.size());
    for (std::size_t j = 0; j < entries.size(); ++j) {
        tree.index[row[j]] = entries[j].index;
        tree.parent[row[j]] = parent[j] == none ? diagram_root : row[parent[j]];
    }
    return tree;
}

FamilyDiagram family_diagram(std::span<const Network> list, std::span<const std::uint8_t> overlapping,
                             IpVersion family) {
    FamilyDiagram diagram;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].family != family) continue;
        diagram.networks.push_back(list[i]);
        diagram.outlined.push_back(i < overlapping.size() ? overlapping[i] : 0);
    }
    diagram.tree = diagram_tree(diagram.networks);
    return diagram;
}

}  // namespace tessar::app
