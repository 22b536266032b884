// The Subnet Enumeration card: the "Split into /" field and the count it gives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/text_table.hpp"
#include "views/theme.hpp"
#include "tessar/subnet.hpp"

namespace tessar::app {

// 2^(split - prefix) for a valid split text of the network, nothing otherwise.
std::optional<std::uint64_t> enumeration_count(const Network& network, std::string_view split_text);

void enumeration_card(const Palette& palette, const Network& network, std::string& split_prefix_text,
                      const TextTable& texts);

}  // namespace tessar::app
