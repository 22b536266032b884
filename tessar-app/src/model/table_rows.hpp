// The cell texts of the result tables, one function a row: the tables on screen and the documents
// of their Export buttons write every row from these.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessar/core.hpp"

namespace tessar::app {

// What a subnet row writes differently on screen and in a document.
struct SubnetRowForm {
    std::string_view no_broadcast;  // the Broadcast cell of a /31 or /32
    bool grouped_hosts = true;      // the host count with "," between groups of three digits
};

// #, Network, First Host, Last Host, Broadcast (IPv4 only) and Hosts of the block at `index`
// (numbered from 1).
std::vector<std::string> subnet_row_texts(const Network& block, std::size_t index, bool ipv4,
                                          const SubnetRowForm& form);

// One row of the longest text of each column over the whole list (the first of equal length),
// for the widths of the table's columns. Nothing for an empty list.
std::vector<std::string> longest_subnet_row_texts(std::span<const Network> blocks, bool ipv4,
                                                  const SubnetRowForm& form);

// Name, Required, Network (the address alone), "/" and the prefix, Usable and Waste, the counts
// in plain decimal.
std::array<std::string, 6> allocation_row_texts(const VlsmAllocation& allocation);

// #, Summary Route and Total Addresses (plain decimal) of the route at `index` (numbered from 1).
std::array<std::string, 3> route_row_texts(const Network& route, std::size_t index);

}  // namespace tessar::app
