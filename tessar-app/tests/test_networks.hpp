// Networks for the widget tests, written as people write them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tessar/subnet.hpp"

namespace tessar::test {

inline Network net(std::string_view text) {
    const auto parsed = parse_network(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Network{});
}

inline std::vector<Network> nets(std::initializer_list<std::string_view> texts) {
    std::vector<Network> out;
    for (std::string_view t : texts) out.push_back(net(t));
    return out;
}

// `count` consecutive IPv4 /prefix blocks from `first`.
inline std::vector<Network> run_of_blocks(std::uint32_t first, unsigned prefix, std::size_t count) {
    std::vector<Network> out;
    out.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        out.push_back(Network::v4(first + static_cast<std::uint32_t>(k << (32 - prefix)), prefix));
    }
    return out;
}

}  // namespace tessar::test
