/*
 * Builds the cell texts of each result table from the core formatters, so screen and export agree.
 * Subnet rows depend on IPv4 (a Broadcast cell) and on SubnetRowForm; longest_subnet_row_texts
 * scans every block with the same formatters, so the widths it gives fit the rows drawn.
 */
#include "model/table_rows.hpp"

#include <cstdint>

namespace tessar::app {

namespace {

// Widening to 64 bits before adding 1 keeps the largest 32-bit index from wrapping to 0.
std::string row_number(std::size_t index) { return std::to_string(static_cast<std::uint64_t>(index) + 1); }

}  // namespace

std::vector<std::string> subnet_row_texts(const Network& block, std::size_t index, bool ipv4,
                                          const SubnetRowForm& form) {
    std::vector<std::string> row;
    // Six cells for IPv4, five without the Broadcast cell.
    row.reserve(ipv4 ? 6 : 5);
    row.push_back(row_number(index));
    row.push_back(network_to_string(block));
    row.push_back(first_host_text(block));
    row.push_back(last_host_text(block));
    if (ipv4) row.push_back(broadcast_text(block).value_or(std::string(form.no_broadcast)));
    row.push_back(form.grouped_hosts ? usable_hosts_text(block) : usable_hosts_digits(block));
    return row;
}

std::vector<std::string> longest_subnet_row_texts(std::span<const Network> blocks, bool ipv4,
                                                  const SubnetRowForm& form) {
    if (blocks.empty()) return {};
    // The last row has the longest number; blocks of one prefix have one host count.
    std::vector<std::string> longest = subnet_row_texts(blocks.front(), blocks.size() - 1, ipv4, form);
    // The host count is the last cell: index 5 for IPv4, 4 otherwise.
    const std::size_t hosts = longest.size() - 1;
    // One slot for each prefix 0 to 128; the host count is formatted once for each prefix seen.
    std::array<bool, 129> counted{};
    counted[blocks.front().prefix] = true;
    std::string cidr;
    const auto keep = [&](std::size_t column, std::string text) {
        // Strictly longer only, so the first of equal length stays.
        if (text.size() > longest[column].size()) longest[column] = std::move(text);
    };
    for (const Network& block : blocks) {
        cidr.clear();
        // Formats into one reused buffer and copies only a longer text, so most blocks make no new
        // string.
        format_network(cidr, block);
        if (cidr.size() > longest[1].size()) longest[1] = cidr;
        keep(2, first_host_text(block));
        keep(3, last_host_text(block));
        if (ipv4) keep(4, broadcast_text(block).value_or(std::string(form.no_broadcast)));
        if (!counted[block.prefix]) {
            counted[block.prefix] = true;
            keep(hosts, form.grouped_hosts ? usable_hosts_text(block) : usable_hosts_digits(block));
        }
    }
    return longest;
}

std::array<std::string, 6> allocation_row_texts(const VlsmAllocation& allocation) {
    std::string prefix(1, '/');
    prefix += std::to_string(allocation.network.prefix);
    return {allocation.name,
            std::to_string(allocation.required_hosts),
            network_address_text(allocation.network),
            std::move(prefix),
            to_decimal_string(allocation.usable_hosts),
            to_decimal_string(allocation.waste)};
}

std::array<std::string, 3> route_row_texts(const Network& route, std::size_t index) {
    return {row_number(index), network_to_string(route), total_addresses_digits(route)};
}

}  // namespace tessar::app
