#include "model/network_lines.hpp"

#include <algorithm>

#include "model/languages.hpp"
#include "tessar/text.hpp"

namespace tessar::app {

std::vector<std::string_view> network_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trim_whitespace(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::expected<std::vector<Network>, std::string> parse_network_lines(std::span<const std::string_view> lines,
                                                                     const TextTable& texts) {
    std::vector<Network> networks;
    networks.reserve(lines.size());
    for (const std::string_view line : lines) {
        const std::expected<Network, ParseError> parsed = parse_network(line);
        if (!parsed) {
            return std::unexpected(fill_placeholders(texts[err_invalid_network_line], quoted_input(line),
                                                     parse_error_text(parsed.error(), texts)));
        }
        networks.push_back(*parsed);
    }
    return networks;
}

}  // namespace tessar::app
