// The network lists of the Supernet and Overlap modes: one network per line of a text.
#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_table.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// The non-empty trimmed lines of a text, as views into it.
std::vector<std::string_view> network_lines(std::string_view text);
// The networks of the lines in order, or the localised text naming the first line that does not
// parse and why (the lines after it are not read).
std::expected<std::vector<Network>, std::string> parse_network_lines(std::span<const std::string_view> lines,
                                                                     const TextTable& texts);

}  // namespace tessar::app
