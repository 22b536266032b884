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

void enumeration_card(const Palette& palette, const Network& network, std::string& split_prefix_text,
                      const TextTable& texts);

}  // namespace tessar::app
