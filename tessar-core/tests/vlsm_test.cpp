/*
 * Tests VLSM allocation, which carves an IPv4 parent into blocks for named host requirements and
 * reports the space left over. In the expected results, requirements are placed largest first,
 * each in the lowest free aligned block big enough, yet the allocations come back in input order.
 * The leftover space comes back as maximal aligned blocks, the shape push_free_blocks builds for a
 * range. Failures carry an error kind, and a requirement name when one requirement is to blame.
 */
#include "tessar/vlsm.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessar {
namespace {

// value() unwraps the parse, so each literal here must be a valid network.
Network net(const char* text) { return parse_network(text).value(); }

std::vector<std::string> texts(const std::vector<Network>& nets) {
    std::vector<std::string> out;
    for (const Network& n : nets) out.push_back(network_to_string(n));
    return out;
}

// One expected allocation: the block as CIDR text, the usable hosts in it, and the waste, meaning
// usable hosts beyond the requirement, as 62 - 50 = 12.
struct Expected {
    const char* name;
    const char* block;
    u128 usable;
    u128 waste;
};

// Asserting the count first ensures the indexed loop never reads past r.allocations.
void expect_allocations(const VlsmResult& r, const std::vector<Expected>& want) {
    ASSERT_EQ(r.allocations.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const VlsmAllocation& a = r.allocations[i];
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(a.name, want[i].name);
        EXPECT_EQ(network_to_string(a.network), want[i].block);
        EXPECT_EQ(a.usable_hosts, want[i].usable);
        EXPECT_EQ(a.waste, want[i].waste);
    }
}

// 50 hosts need a /26 (62 usable), 2 hosts a /30 and 0 hosts a /32, placed in that order at .0,
// .64 and .68. Reversing the input changes only the order of the result, not the blocks or the
// free list.
TEST(AllocateVlsm, LargestFirstResultInInputOrder) {
    const std::vector<std::string> free = {"192.168.1.69/32", "192.168.1.70/31", "192.168.1.72/29",
                                           "192.168.1.80/28", "192.168.1.96/27", "192.168.1.128/25"};
    const std::vector<VlsmRequirement> abc = {{"A", 50}, {"B", 2}, {"C", 0}};
    const auto r = allocate_vlsm(net("192.168.1.0/24"), abc);
    ASSERT_TRUE(r.has_value());
    expect_allocations(*r, {{"A", "192.168.1.0/26", 62, 12}, {"B", "192.168.1.64/30", 2, 0},
                            {"C", "192.168.1.68/32", 1, 1}});
    // required_hosts keeps the requested 50, while usable_hosts reports the block's 62.
    EXPECT_EQ(r->allocations[0].required_hosts, 50u);
    EXPECT_EQ(texts(r->free_blocks), free);

    const std::vector<VlsmRequirement> cba = {{"C", 0}, {"B", 2}, {"A", 50}};
    const auto q = allocate_vlsm(net("192.168.1.0/24"), cba);
    ASSERT_TRUE(q.has_value());
    expect_allocations(*q, {{"C", "192.168.1.68/32", 1, 1}, {"B", "192.168.1.64/30", 2, 0},
                            {"A", "192.168.1.0/26", 62, 12}});
    EXPECT_EQ(texts(q->free_blocks), free);
}

// The two 20-host /27s take .0 and .32 in input order; then mid takes .64 and small takes .72.
TEST(AllocateVlsm, EqualHostCountsKeepInputOrder) {
    const std::vector<VlsmRequirement> reqs = {{"small", 5}, {"first", 20}, {"second", 20}, {"mid", 6}};
    const auto r = allocate_vlsm(net("10.0.0.0/24"), reqs);
    ASSERT_TRUE(r.has_value());
    // 6 sorts before 5 although both need a /29.
    expect_allocations(*r, {{"small", "10.0.0.72/29", 6, 1}, {"first", "10.0.0.0/27", 30, 10},
                            {"second", "10.0.0.32/27", 30, 10}, {"mid", "10.0.0.64/29", 6, 0}});
}

// Same size rule as prefix_for_hosts: 0 or 1 host take a /32 with one usable address, and 2 hosts
// take a /30 because /31 is not used. 63 hosts overflow a /26's 62 into a /25 with 126, wasting
// 63.
TEST(AllocateVlsm, BlockRuleForHostCounts) {
    struct Case {
        std::uint32_t hosts;
        const char* block;
        u128 usable;
        u128 waste;
    };
    const Case cases[] = {
        {0, "10.0.0.0/32", 1, 1},   {1, "10.0.0.0/32", 1, 0},   {2, "10.0.0.0/30", 2, 0},
        {3, "10.0.0.0/29", 6, 3},   {62, "10.0.0.0/26", 62, 0}, {63, "10.0.0.0/25", 126, 63},
        {65534, "10.0.0.0/16", 65534, 0},
    };
    for (const Case& c : cases) {
        const std::vector<VlsmRequirement> reqs = {{"x", c.hosts}};
        // A /8 parent has room for every row, so only the block size is under test, and the block
        // starts at the parent's first address.
        const auto r = allocate_vlsm(net("10.0.0.0/8"), reqs);
        ASSERT_TRUE(r.has_value()) << c.hosts;
        expect_allocations(*r, {{"x", c.block, c.usable, c.waste}});
    }
}

// CannotFit names a requirement whose block alone is larger than the parent, as 300 hosts needing
// a /23 inside a /24. ExceedsCapacity carries no name and means the blocks each fit but together
// exceed the parent, as two /24s for 200 hosts each. An IPv6 parent is refused even with no
// requirements.
TEST(AllocateVlsm, Failures) {
    struct Case {
        const char* parent;
        std::vector<VlsmRequirement> reqs;
        VlsmError error;
    };
    const Case cases[] = {
        {"192.168.1.0/24", {{"a", 100}, {"b", 100}, {"c", 1}}, {VlsmError::ExceedsCapacity, {}, {}}},
        {"192.168.1.0/24", {{"A", 10}, {"B", 300}}, {VlsmError::CannotFit, "B", {}}},
        {"192.168.1.0/24", {{"a", 200}, {"b", 200}}, {VlsmError::ExceedsCapacity, {}, {}}},
        // The first failure in largest-first order decides, not the first in input order.
        {"192.168.1.0/24", {{"a", 200}, {"b", 200}, {"big", 1000}}, {VlsmError::CannotFit, "big", {}}},
        {"10.0.0.0/32", {{"a", 1}, {"b", 0}}, {VlsmError::ExceedsCapacity, {}, {}}},
        {"10.0.0.0/32", {{"two", 2}}, {VlsmError::CannotFit, "two", {}}},
        {"0.0.0.0/0", {{"all", 4294967295u}}, {VlsmError::CannotFit, "all", {}}},
        {"10.0.0.0/8", {{"half", 2147483647u}}, {VlsmError::CannotFit, "half", {}}},
        {"2001:db8::/32", {{"a", 1}}, {VlsmError::Ipv6NotSupported, {}, {}}},
        {"2001:db8::/32", {}, {VlsmError::Ipv6NotSupported, {}, {}}},
    };
    for (const Case& c : cases) {
        const auto r = allocate_vlsm(net(c.parent), c.reqs);
        ASSERT_FALSE(r.has_value()) << c.parent;
        EXPECT_EQ(r.error(), c.error) << c.parent;
    }
}

TEST(AllocateVlsm, FillsAndFreeSpace) {
    struct Case {
        const char* parent;
        std::vector<VlsmRequirement> reqs;
        std::vector<std::string> blocks;
        std::vector<std::string> free;
    };
    const Case cases[] = {
        {"192.168.1.0/24", {{"a", 100}, {"b", 100}}, {"192.168.1.0/25", "192.168.1.128/25"}, {}},
        {"10.0.0.0/32", {{"a", 0}}, {"10.0.0.0/32"}, {}},
        {"10.0.0.0/31", {{"a", 1}, {"b", 0}}, {"10.0.0.0/32", "10.0.0.1/32"}, {}},
        {"192.168.1.0/24", {}, {}, {"192.168.1.0/24"}},
        {"0.0.0.0/0", {{"huge", 2147483647u}}, {"0.0.0.0/0"}, {}},
        {"255.255.255.0/24", {{"a", 60}}, {"255.255.255.0/26"}, {"255.255.255.64/26", "255.255.255.128/25"}},
    };
    for (const Case& c : cases) {
        const auto r = allocate_vlsm(net(c.parent), c.reqs);
        ASSERT_TRUE(r.has_value()) << c.parent;
        std::vector<Network> blocks;
        for (const VlsmAllocation& a : r->allocations) blocks.push_back(a.network);
        EXPECT_EQ(texts(blocks), c.blocks) << c.parent;
        EXPECT_EQ(texts(r->free_blocks), c.free) << c.parent;
    }
}

TEST(AllocateVlsm, WholeSpaceWithOneHostLeavesThirtyTwoFreeBlocks) {
    const std::vector<VlsmRequirement> reqs = {{"one", 1}};
    const auto r = allocate_vlsm(net("0.0.0.0/0"), reqs);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(network_to_string(r->allocations[0].network), "0.0.0.0/32");
    ASSERT_EQ(r->free_blocks.size(), 32u);
    for (unsigned k = 0; k < 32; ++k) {
        // std::uint32_t{1} << k stays within 32 bits because k stops at 31.
        EXPECT_EQ(r->free_blocks[k], Network::v4(std::uint32_t{1} << k, 32 - k)) << k;
    }
    EXPECT_EQ(network_to_string(r->free_blocks.back()), "128.0.0.0/1");
}

TEST(PushFreeBlocks, MaximalAlignedTiling) {
    struct Case {
        const char* start;
        std::uint64_t length;
        std::vector<std::string> blocks;
    };
    const Case cases[] = {
        {"10.0.0.0", 0, {}},
        {"10.0.0.0", 1, {"10.0.0.0/32"}},
        {"10.0.0.1", 7, {"10.0.0.1/32", "10.0.0.2/31", "10.0.0.4/30"}},
        {"10.0.0.0", 256, {"10.0.0.0/24"}},
        {"10.0.0.3", 6, {"10.0.0.3/32", "10.0.0.4/30", "10.0.0.8/32"}},
        {"0.0.0.0", 4294967295u, {}},  // filled in below
        {"255.255.255.255", 1, {"255.255.255.255/32"}},
    };
    for (const Case& c : cases) {
        std::vector<Network> out;
        push_free_blocks(out, parse_ipv4(c.start).value(), c.length);
        if (c.length == 4294967295u) {
            // /1, /2, ..., /32: the largest block each time.
            ASSERT_EQ(out.size(), 32u);
            EXPECT_EQ(network_to_string(out.front()), "0.0.0.0/1");
            EXPECT_EQ(network_to_string(out.back()), "255.255.255.254/32");
            continue;
        }
        EXPECT_EQ(texts(out), c.blocks) << c.start << " " << c.length;
    }
}

TEST(AllocationRanges, HalfOpenUpToTheTopOfTheSpace) {
    std::vector<VlsmAllocation> allocs(2);
    allocs[0].network = net("10.0.0.0/24");
    allocs[1].network = net("255.0.0.0/8");
    const std::vector<AddressRange> ranges = allocation_ranges(allocs);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].start, 0x0A000000u);
    EXPECT_EQ(ranges[0].end, 0x0A000100u);
    EXPECT_EQ(ranges[1].start, 0xFF000000u);
    EXPECT_EQ(ranges[1].end, std::uint64_t{1} << 32);
}

}  // namespace
}  // namespace tessar
