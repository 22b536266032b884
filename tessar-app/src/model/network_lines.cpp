#include "model/network_lines.hpp"

#include <algorithm>
#include <cstring>

#include "model/languages.hpp"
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
    networks.reserve(lines.size());
    for (const std::string_view line : lines) {
        const std::expected<Network, ParseError> parsed = parse_network(line);
        if (!parsed) return std::unexpected(invalid_line_text(line, parsed.error(), texts));
        networks.push_back(*parsed);
    }
    return networks;
}

}  // namespace tessar::app
