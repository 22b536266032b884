// The Supernet mode: a list of networks summarised into the fewest covering routes.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_table.hpp"
#include "views/theme.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// The non-empty trimmed lines of a text, as views into it.
std::vector<std::string_view> network_lines(std::string_view text);
// The networks of the lines in order, or the localised text naming the first line that does not
// parse and why (the lines after it are not read).
std::expected<std::vector<Network>, std::string> parse_network_lines(std::span<const std::string_view> lines,
                                                                     const TextTable& texts);

// Recomputes when the text differs from the key; true when it did.
bool recompute_supernet(const std::string& text, std::optional<SummaryResult>& result,
                        std::optional<std::string>& error, std::string& key, const TextTable& texts);

void show_supernet_panel(const Palette& palette, std::string& text, std::optional<SummaryResult>& result,
                         std::optional<std::string>& error, std::string& key, bool ipv6,
                         const TextTable& texts);

void supernet_input_card(const Palette& palette, std::string& text, bool ipv6, const TextTable& texts);
void summary_card(const Palette& palette, const SummaryResult& result, const TextTable& texts);

// The verdict under the summary routes: slot 84 for a single route, else slot 85.
TextSlot summary_verdict(const SummaryResult& result);

// --- shared with the Overlap mode's input card ---------------------------------------------------

// The rows of the network list field: six, or more when the text has more lines.
std::size_t network_field_rows(std::string_view text);

// The input card of a network list: title with the Load File button at the right end, the
// "one network per line" label and the list field with `hint` while it is empty and unfocused.
void network_list_card(const char* id, const Palette& palette, TextSlot title, std::string& text,
                       std::string_view hint, const TextTable& texts);

}  // namespace tessar::app
