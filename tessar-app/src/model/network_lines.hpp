// The network lists of the Supernet and Overlap modes: one network per line of a text.
#pragma once

#include <cstddef>
#include <cstring>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_table.hpp"
#include "tessar/core.hpp"
#include "tessar/text.hpp"

namespace tessar::app {

// Where the lines of a list text start, counted once each time the text changes, so that a frame
// can size the list field and draw the lines in view without reading the whole text.
struct LineIndex {
    std::size_t text_size = 0;   // the size of the text counted
    std::size_t line_count = 1;  // its line feeds and one
    // The start of every line_index_stride-th line: 0, then the start of line 64, ...
    std::vector<std::size_t> starts{0};
};
inline constexpr std::size_t line_index_stride = 64;
LineIndex index_lines(std::string_view text);
// Where line `line` (from 0) of `text` starts, from the index of that text: at most
// line_index_stride - 1 lines are read. The end of the text for a line past the last.
std::size_t line_start(const LineIndex& index, std::string_view text, std::size_t line);

// What a network list field keeps besides its text.
struct ListFieldState {
    LineIndex lines;
    // The last edit or file was refused for the field limits (model/input_limits.hpp); cleared by
    // the next change the field takes.
    bool refused = false;
};

// The line of a text that starts at `p` (up to the next line feed, or `end`), trimmed, into
// `trimmed`; returns where the next line starts, or nullptr after the last line.
inline const char* take_line(const char* p, const char* end, std::string_view& trimmed) {
    const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const char* const stop = feed == nullptr ? end : static_cast<const char*>(feed);
    trimmed = trim_whitespace(std::string_view(p, static_cast<std::size_t>(stop - p)));
    return stop == end ? nullptr : stop + 1;
}
// Calls `line` with each non-empty trimmed line of a text, as a view into it, in order.
template <typename Line>
void for_each_network_line(std::string_view text, Line&& line) {
    const char* p = text.data();
    const char* const end = p + text.size();
    do {
        std::string_view trimmed;
        p = take_line(p, end, trimmed);
        if (!trimmed.empty()) line(trimmed);
    } while (p != nullptr);
}
// Calls `network` with the network of each non-empty trimmed line of a text that parses, and
// `bad` with each such line that does not and why, in line order: parse_network on each line
// of for_each_network_line, with a plain IPv4 line read in one step.
template <typename OnNetwork, typename OnBad>
void for_each_network(std::string_view text, OnNetwork&& network, OnBad&& bad) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        Network plain;
        if (const char* const next = read_plain_ipv4_line(p, end, plain)) {
            network(plain);
            p = next;
            continue;
        }
        std::string_view trimmed;
        const char* const next = take_line(p, end, trimmed);
        if (!trimmed.empty()) {
            if (const std::expected<Network, ParseError> parsed = parse_network(trimmed)) {
                network(*parsed);
            } else {
                bad(trimmed, parsed.error());
            }
        }
        if (next == nullptr) return;
        p = next;
    }
}
// A line of a list that does not parse, as a view into the text, and why.
struct BadNetworkLine {
    std::string_view line;
    ParseError error;
};
// What reading a list found besides its networks.
struct NetworkListScan {
    std::size_t bad_lines = 0;
    std::optional<BadNetworkLine> first_bad;
};
// The memory that reading a long list in parts keeps for the next list: the networks of every
// part but the first.
struct NetworkScanBuffers {
    std::vector<std::vector<Network>> parts;
};
// Below this size (about 65,000 lines) scan_network_list reads a list in one pass: starting the
// threads would cost more than the parts save. From 100,000 lines on the parts save about a third
// of the read on an idle machine; on one whose cores are all busy they gain nothing.
inline constexpr std::size_t list_parallel_from_bytes = std::size_t{1} << 20;
// The networks of every line of `text` that parses, as for_each_network gives them, into
// `networks` (emptied first; its memory is used again). A long text is read in parts, one a
// thread, each part whole lines; the networks, the count and the first bad line come out as
// from one pass.
NetworkListScan scan_network_list(std::string_view text, std::vector<Network>& networks, NetworkScanBuffers& buffers);
// The non-empty trimmed lines of a text, as views into it.
std::vector<std::string_view> network_lines(std::string_view text);
// The localised text naming a line that does not parse and why.
std::string invalid_line_text(std::string_view line, ParseError error, const TextTable& texts);
// The networks of the lines in order, or the localised text naming the first line that does not
// parse and why (the lines after it are not read).
std::expected<std::vector<Network>, std::string> parse_network_lines(std::span<const std::string_view> lines,
                                                                     const TextTable& texts);

}  // namespace tessar::app
