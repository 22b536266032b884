// The Supernet mode: a list of networks summarised into the fewest covering routes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_table.hpp"
#include "app/theme.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// The non-empty trimmed lines of a text, as views into it.
std::vector<std::string_view> network_lines(std::string_view text);

// Recomputes when the text differs from the key; true when it did.
bool recompute_supernet(const std::string& text, std::optional<SummaryResult>& result,
                        std::optional<std::string>& error, std::string& key, const TextTable& texts);

void show_supernet_panel(const Palette& palette, std::string& text, std::optional<SummaryResult>& result,
                         std::optional<std::string>& error, std::string& key, bool ipv6,
                         const TextTable& texts);

}  // namespace tessar::app
