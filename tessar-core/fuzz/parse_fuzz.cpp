// libFuzzer target for the three parsers. Nothing may crash, and every accepted text must
// survive a round trip through the text forms:
// - parse_network: network_to_string of the result parses back to the same network;
// - parse_ipv6: ipv6_compressed and ipv6_expanded of the result parse back to the same value;
// - parse_ipv4: format_ipv4 of the result parses back to the same value.
// And the shortcut for plain IPv4 texts gives what the full rules give, value or error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "parse_detail.hpp"
#include "tessar/ipv4.hpp"
#include "tessar/ipv6.hpp"
#include "tessar/subnet.hpp"

namespace {

[[noreturn]] void fail(const char* what, std::string_view input, const std::string& text) {
    std::fprintf(stderr, "round trip failed (%s): input \"%.*s\", text \"%s\"\n", what,
                 static_cast<int>(input.size()), input.data(), text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const auto net = tessar::parse_network(input)) {
        const std::string text = tessar::network_to_string(*net);
        const auto back = tessar::parse_network(text);
        if (!back || !(*back == *net)) fail("parse_network", input, text);
        if (net->prefix > tessar::max_prefix(net->family)) fail("prefix range", input, text);
        if (!(*net == (net->family == tessar::IpVersion::V4 ? tessar::Network::v4(net->v4_addr, net->prefix)
                                                            : tessar::Network::v6(net->v6_addr, net->prefix)))) {
            fail("address not masked", input, text);
        }
    }

    {
        const auto fast = tessar::parse_network(input);
        const auto rules = tessar::detail::parse_network_rules(input);
        if (fast.has_value() != rules.has_value() || (fast ? !(*fast == *rules) : !(fast.error() == rules.error()))) {
            fail("parse_network against its rules", input, fast ? tessar::network_to_string(*fast) : "error");
        }
    }

    if (const auto v6 = tessar::parse_ipv6(input)) {
        const std::string compressed = tessar::ipv6_compressed(*v6);
        const auto c = tessar::parse_ipv6(compressed);
        if (!c || *c != *v6) fail("ipv6_compressed", input, compressed);
        const std::string expanded = tessar::ipv6_expanded(*v6);
        const auto e = tessar::parse_ipv6(expanded);
        if (!e || *e != *v6 || expanded.size() != 39) fail("ipv6_expanded", input, expanded);
    }

    if (const auto v4 = tessar::parse_ipv4(input)) {
        const std::string text = tessar::format_ipv4(*v4);
        const auto back = tessar::parse_ipv4(text);
        if (!back || *back != *v4) fail("format_ipv4", input, text);
    }
    return 0;
}
