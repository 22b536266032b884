// Reads a file of one CIDR network per line, summarises them and prints one route per line.
//   summarise_file FILE
// Blank lines are skipped; a line that does not parse stops the program with its line number.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "memory.hpp"
#include "tessar/subnet.hpp"
#include "tessar/supernet.hpp"
#include "tessar/text.hpp"

namespace {

// Calls `line` for every line of the file, reading it in fixed chunks so memory stays flat.
template <typename F>
bool for_each_line(std::FILE* f, F&& line) {
    std::vector<char> buf(1u << 16);
    std::string carry;
    for (;;) {
        const std::size_t n = std::fread(buf.data(), 1, buf.size(), f);
        if (n == 0) break;
        std::string_view chunk(buf.data(), n);
        for (std::size_t nl; (nl = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(nl + 1)) {
            if (carry.empty()) {
                if (!line(chunk.substr(0, nl))) return false;
            } else {
                carry.append(chunk.substr(0, nl));
                if (!line(std::string_view(carry))) return false;
                carry.clear();
            }
        }
        carry.append(chunk);
    }
    return carry.empty() || line(std::string_view(carry));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);

    std::vector<tessar::Network> networks;
    // Room for the shortest possible lines; pages that are never written cost nothing.
    networks.reserve(size > 0 ? static_cast<std::size_t>(size) / 8 + 1 : 0);
    tessar::detail::prefer_huge_pages(networks.data(), networks.capacity() * sizeof(tessar::Network));
    std::size_t line_no = 0;
    const bool ok = for_each_line(f, [&](std::string_view line) {
        ++line_no;
        if (tessar::trim_whitespace(line).empty()) return true;
        const auto net = tessar::parse_network(line);
        if (!net) {
            std::fprintf(stderr, "%s:%zu: not a network\n", argv[1], line_no);
            return false;
        }
        networks.push_back(*net);
        return true;
    });
    std::fclose(f);
    if (!ok) return 1;

    const tessar::SummaryResult summary = tessar::summarise_networks(networks);
    std::string out;
    for (const tessar::Network& route : summary.routes) {
        tessar::format_network(out, route);
        out.push_back('\n');
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
