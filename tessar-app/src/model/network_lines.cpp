/*
 * Turns the text of a network list into networks. scan_network_list splits a large text at line
 * feeds into parts of about equal size, scans them through run_parts with scan_part, and joins the
 * networks and bad-line counts in line order. parse_network_lines stops at the first bad line with
 * a localised message. index_lines records the start of every line_index_stride-th line once per
 * text, so line_start can find any line by reading at most stride - 1 lines from the nearest mark.
 */
#include "model/network_lines.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/languages.hpp"
#include "tessar/parallel.hpp"
#include "tessar/text.hpp"

namespace tessar::app {

std::vector<std::string_view> network_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for_each_network_line(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::string invalid_line_text(std::string_view line, ParseError error, const TextTable& texts) {
    return fill_placeholders(texts[err_invalid_network_line], quoted_input(line), parse_error_text(error, texts));
}

namespace {

NetworkListScan scan_part(std::string_view text, std::vector<Network>& networks) {
    networks.clear();
    // Room for a network on every line of 8 bytes or more with its line feed (every IPv4 line),
    // without a count of the lines: shorter IPv6 lines may grow it still. A list of about the
    // size of the last one finds that room already.
    networks.reserve(text.size() / 8 + 1);
    NetworkListScan scan;
    for_each_network(
        text, [&networks](const Network& network) { networks.push_back(network); },
        [&scan](std::string_view line, ParseError error) {
            // Post-increment: only the bad line seen while the count is still 0 is kept; every
            // later one is only counted.
            if (scan.bad_lines++ == 0) scan.first_bad = BadNetworkLine{line, error};
        });
    return scan;
}

}  // namespace

NetworkListScan scan_network_list(std::string_view text, std::vector<Network>& networks, NetworkScanBuffers& buffers) {
    const std::size_t count = parallel_part_count(text.size(), list_parallel_from_bytes);
    // One part means a plain pass straight into `networks`, with no buffers touched.
    if (count == 1) return scan_part(text, networks);

    // Parts of about equal size, each ending after a line feed (the last at the end of the text).
    std::array<std::string_view, most_parallel_parts> parts;
    std::size_t from = 0;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t to = text.size();
        if (k + 1 < count) {
            // Each boundary is the first line feed at or after the k+1-th equal share, so no line
            // is split; max with `from` keeps a part from starting before the previous one ended
            // when one line spans a share. Example: 3,145,728 bytes in 3 parts looks for the first
            // feed from byte 1,048,576. With no feed left, the part runs to the end and later
            // parts are empty.
            const std::size_t feed = text.find('\n', std::max(from, text.size() / count * (k + 1)));
            to = feed == std::string_view::npos ? text.size() : feed + 1;
        }
        parts[k] = text.substr(from, to - from);
        from = to;
    }
    buffers.parts.resize(count - 1);
    std::array<NetworkListScan, most_parallel_parts> scans;
    // Part 0 fills `networks` directly and the others fill the kept buffers, so the join copies
    // only the later parts.
    run_parts(count, [&](std::size_t k) { scans[k] = scan_part(parts[k], k == 0 ? networks : buffers.parts[k - 1]); });
    NetworkListScan scan = scans[0];
    std::size_t total = networks.size();
    for (std::size_t k = 1; k < count; ++k) total += buffers.parts[k - 1].size();
    networks.reserve(total);
    for (std::size_t k = 1; k < count; ++k) {
        networks.insert(networks.end(), buffers.parts[k - 1].begin(), buffers.parts[k - 1].end());
        // Parts are joined in order, so the earliest part with a bad line supplies the first one,
        // as in a single pass.
        if (!scan.first_bad) scan.first_bad = scans[k].first_bad;
        scan.bad_lines += scans[k].bad_lines;
    }
    return scan;
}

LineIndex index_lines(std::string_view text) {
    LineIndex index;
    index.text_size = text.size();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* p = begin; p < end;) {
        const void* feed = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (feed == nullptr) break;
        p = static_cast<const char*>(feed) + 1;
        const std::size_t line = index.line_count++;  // the line that starts at p
        if (line % line_index_stride == 0) index.starts.push_back(static_cast<std::size_t>(p - begin));
    }
    return index;
}

std::size_t line_start(const LineIndex& index, std::string_view text, std::size_t line) {
    if (line >= index.line_count) return text.size();
    const std::size_t mark = std::min(line / line_index_stride, index.starts.size() - 1);
    std::size_t at = std::min(index.starts[mark], text.size());
    for (std::size_t k = mark * line_index_stride; k < line && at < text.size(); ++k) {
        const std::size_t feed = text.find('\n', at);
        at = feed == std::string_view::npos ? text.size() : feed + 1;
    }
    return at;
}

std::expected<std::vector<Network>, std::string> parse_network_lines(std::span<const std::string_view> lines,
                                                                     const TextTable& texts) {
    std::vector<Network> networks;
    // Exactly one network per line, since each line either parses or ends the loop.
    networks.reserve(lines.size());
    for (const std::string_view line : lines) {
        const std::expected<Network, ParseError> parsed = parse_network(line);
        if (!parsed) return std::unexpected(invalid_line_text(line, parsed.error(), texts));
        networks.push_back(*parsed);
    }
    return networks;
}

}  // namespace tessar::app
