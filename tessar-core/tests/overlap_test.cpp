#include "tessar/overlap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tessar {
namespace {

using R = OverlapRelation;

Network net(const char* text) { return parse_network(text).value(); }

TEST(OverlapRelation, EveryRelationBothWays) {
    struct Case {
        const char* a;
        const char* b;
        R relation;
    };
    const Case cases[] = {
        {"10.0.0.0/8", "10.1.0.0/16", R::Contains},
        {"10.1.0.0/16", "10.0.0.0/8", R::ContainedBy},
        {"10.0.0.0/8", "10.0.0.0/8", R::Identical},
        {"2001:db8::/32", "2001:db8::/32", R::Identical},
        {"10.0.0.0/8", "10.0.0.0/16", R::Contains},
        {"10.0.0.0/16", "10.0.0.0/8", R::ContainedBy},
        {"10.0.0.0/8", "10.255.255.255", R::Contains},
        {"0.0.0.0/0", "255.255.255.255", R::Contains},
        {"0.0.0.0/0", "0.0.0.0/1", R::Contains},
        {"::/0", "ffff::/16", R::Contains},
        {"2001:db8:1::/48", "2001:db8::/32", R::ContainedBy},
        {"0.0.0.0/0", "::/0", R::NoOverlap},
        {"10.0.0.0/25", "10.0.0.128/25", R::NoOverlap},
        {"10.0.0.0/8", "11.0.0.0/8", R::NoOverlap},
        {"10.0.0.0/8", "::a00:0/104", R::NoOverlap},  // same bits, other family
        {"::a00:0/104", "10.0.0.0/8", R::NoOverlap},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlap_relation(net(c.a), net(c.b)), c.relation) << c.a << " " << c.b;
    }
}

TEST(FindOverlaps, OneRecordPerPairRowByRow) {
    const std::vector<Network> in = {net("10.0.0.0/8"), net("10.1.0.0/16"), net("2001:db8::/32")};
    const std::vector<OverlapRecord> want = {
        {in[0], in[1], R::Contains},
        {in[0], in[2], R::NoOverlap},
        {in[1], in[2], R::NoOverlap},
    };
    EXPECT_EQ(find_overlaps(in), want);

    const std::vector<Network> four = {net("1.0.0.0/8"), net("2.0.0.0/8"), net("3.0.0.0/8"), net("1.0.0.0/8")};
    const std::vector<OverlapRecord> records = find_overlaps(four);
    const std::pair<int, int> order[] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    ASSERT_EQ(records.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(records[k].first, four[static_cast<std::size_t>(order[k].first)]) << k;
        EXPECT_EQ(records[k].second, four[static_cast<std::size_t>(order[k].second)]) << k;
    }
    EXPECT_EQ(records[2].relation, R::Identical);  // duplicates pair like any others
}

TEST(FindOverlaps, FewerThanTwoGiveNothing) {
    EXPECT_TRUE(find_overlaps({}).empty());
    const std::vector<Network> one = {net("10.0.0.0/8")};
    EXPECT_TRUE(find_overlaps(one).empty());
}

TEST(OverlapPairs, PairOfEachRecordAtTheEndsOfTheRows) {
    EXPECT_EQ(overlap_pair_count(0), 0u);
    EXPECT_EQ(overlap_pair_count(1), 0u);
    EXPECT_EQ(overlap_pair_count(2), 1u);
    EXPECT_EQ(overlap_pair_count(100000), 4999950000u);
    // The first and last record of a row, and the very last one, where the rounding of the
    // square root would err first.
    for (const std::size_t n : {std::size_t{2}, std::size_t{3}, std::size_t{100000}, std::size_t{3000000}}) {
        std::uint64_t start = 0;
        for (std::size_t i = 0; i + 1 < n; i += i < 5 ? 1 : n / 7 + 1) {
            start = overlap_pair_count(n) - overlap_pair_count(n - i);
            EXPECT_EQ(overlap_pair_at(n, start), (OverlapPair{i, i + 1})) << n << " row " << i;
            const std::uint64_t row_last = start + (n - i - 2);
            EXPECT_EQ(overlap_pair_at(n, row_last), (OverlapPair{i, n - 1})) << n << " row " << i;
        }
        EXPECT_EQ(overlap_pair_at(n, overlap_pair_count(n) - 1), (OverlapPair{n - 2, n - 1})) << n;
    }
}

// Few distinct addresses over many prefixes of both families, so that networks nest, repeat and
// stand apart.
std::vector<Network> random_list(std::mt19937& random, std::size_t n) {
    std::vector<Network> list;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t bits = random() & 0xC30000F1u;
        if (random() % 4 == 0) {
            const auto prefix = static_cast<unsigned>(random() % 17) * 8u;
            list.push_back(Network::v6(u128{std::uint64_t{bits} << 32, bits}, prefix));
        } else {
            list.push_back(Network::v4(bits, static_cast<unsigned>(random() % 33)));
        }
    }
    return list;
}

TEST(OverlapPairs, SameRecordsAsFindOverlaps) {
    std::mt19937 random(11);
    for (std::size_t n = 0; n < 70; n += 1 + n / 8) {
        const std::vector<Network> list = random_list(random, n);
        const std::vector<OverlapRecord> want = find_overlaps(list);
        const OverlapPairs pairs(list);
        ASSERT_EQ(pairs.size(), want.size()) << n;
        EXPECT_EQ(pairs.empty(), want.empty());
        for (std::uint64_t k = 0; k < pairs.size(); ++k) {
            ASSERT_EQ(pairs[k], want[static_cast<std::size_t>(k)]) << "record " << k << " of " << n;
        }
    }
}

// The nesting as its rules read: a stable sort by family, then prefix, then address; each
// entry's parent searched among all earlier ones (the deepest container, the nearest of equally
// deep ones).
struct ReferenceNesting {
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> parent;
};

std::vector<std::uint32_t> reference_order(const std::vector<Network>& list) {
    std::vector<std::uint32_t> order;
    for (std::size_t i = 0; i < list.size(); ++i) order.push_back(static_cast<std::uint32_t>(i));
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
        const Network& a = list[x];
        const Network& b = list[y];
        if (a.family != b.family) return a.family < b.family;
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return a.address_value() < b.address_value();
    });
    return order;
}

ReferenceNesting reference_nesting(const std::vector<Network>& list) {
    ReferenceNesting ref;
    ref.order = reference_order(list);
    std::vector<std::size_t> depth(list.size(), 0);
    ref.parent.assign(list.size(), NetworkNesting::root);
    for (std::size_t j = 0; j < list.size(); ++j) {
        std::uint32_t& p = ref.parent[j];
        for (std::size_t k = j; k-- > 0;) {
            if (overlap_relation(list[ref.order[k]], list[ref.order[j]]) == R::NoOverlap) continue;
            if (p == NetworkNesting::root || depth[k] > depth[p]) p = static_cast<std::uint32_t>(k);
        }
        if (p != NetworkNesting::root) depth[j] = depth[p] + 1;
    }
    return ref;
}

// Random addresses spread over the whole of each family (every third IPv6 with `v6_too`), with a
// few copies of earlier networks, so that the sort goes through buckets of many sizes.
std::vector<Network> spread_list(std::mt19937_64& wide, std::size_t n, bool v6_too) {
    std::vector<Network> list;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t bits = wide();
        if (!list.empty() && bits % 16 == 0) {
            list.push_back(list[wide() % list.size()]);
        } else if (v6_too && bits % 3 == 0) {
            list.push_back(Network::v6(u128{wide(), wide()}, static_cast<unsigned>(bits >> 57)));
        } else {
            list.push_back(Network::v4(static_cast<std::uint32_t>(bits >> 32), static_cast<unsigned>(bits % 33)));
        }
    }
    return list;
}

TEST(NetworkNesting, SameAsSearchingEveryEarlierEntry) {
    std::mt19937 random(13);
    std::mt19937_64 wide(14);
    const auto spread = [&wide](std::size_t n, bool v6_too) { return spread_list(wide, n, v6_too); };
    std::vector<std::vector<Network>> lists;
    for (std::size_t n = 0; n < 300; n += 1 + n / 4) lists.push_back(random_list(random, n));
    lists.push_back(spread(3000, false));
    lists.push_back(spread(3000, true));
    // One network many times over, and inside a block with nothing else.
    lists.push_back(std::vector<Network>(100, net("10.1.0.0/16")));
    lists.back().push_back(net("10.0.0.0/8"));
    lists.back().push_back(net("::/0"));

    NetworkNesting nesting;  // one for all lists, as the Overlap mode keeps it
    for (const std::vector<Network>& list : lists) {
        nesting.assign(list);
        const ReferenceNesting want = reference_nesting(list);
        const auto v4 = static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const Network& n) { return n.family == IpVersion::V4; }));
        EXPECT_EQ(nesting.v4_count(), v4);
        ASSERT_EQ(std::vector<std::uint32_t>(nesting.order().begin(), nesting.order().end()), want.order)
            << list.size() << " networks";
        EXPECT_EQ(std::vector<std::uint32_t>(nesting.parent().begin(), nesting.parent().end()), want.parent)
            << list.size() << " networks";
    }
}

// A list long enough to be sorted in parts, in both families: the order of one stable sort, and
// every parent a container of its entry that comes before it.
TEST(NetworkNesting, LongListsInTheOrderOfOneSort) {
    std::mt19937_64 wide(15);
    std::vector<Network> list = spread_list(wide, 250000, true);
    // And the same block many times over, and a run of addresses that agree in their top bits.
    list.insert(list.end(), 70000, net("10.1.0.0/16"));
    for (std::uint32_t k = 0; k < 70000; ++k) list.push_back(Network::v4(0xC0A80000u + (k * 7919u) % 65536u, 32 - k % 9));
    // IPv6 networks inside one /32, many of them equal.
    for (std::uint32_t k = 0; k < 220000; ++k) {
        list.push_back(Network::v6(u128{0x20010db800000000u | (wide() % 5000), wide()}, 48 + k % 81));
    }
    const auto v4 = static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const Network& n) { return n.family == IpVersion::V4; }));
    ASSERT_GE(v4, NetworkNesting::parallel_sort_from);
    ASSERT_GE(list.size() - v4, NetworkNesting::parallel_sort_from);
    NetworkNesting nesting;
    nesting.assign(list);
    const std::vector<std::uint32_t> want = reference_order(list);
    ASSERT_EQ(std::vector<std::uint32_t>(nesting.order().begin(), nesting.order().end()), want);
    const std::span<const std::uint32_t> parent = nesting.parent();
    for (std::size_t e = 0; e < list.size(); ++e) {
        if (parent[e] == NetworkNesting::root) continue;
        ASSERT_LT(parent[e], e);
        ASSERT_NE(overlap_relation(list[want[parent[e]]], list[want[e]]), R::NoOverlap) << e;
    }
}

TEST(OverlappingNetworks, TheNetworksOfEveryRecordThatIsNotNoOverlap) {
    std::mt19937 random(12);
    for (int round = 0; round < 40; ++round) {
        const std::vector<Network> list = random_list(random, static_cast<std::size_t>(round) * 3);
        std::vector<std::uint8_t> want(list.size(), 0);
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (std::size_t j = 0; j < list.size(); ++j) {
                if (i != j && overlap_relation(list[i], list[j]) != R::NoOverlap) want[i] = 1;
            }
        }
        EXPECT_EQ(overlapping_networks(list), want) << "round " << round;
    }
    // The edges of the ranges: a /0 of each family, a network that ends where the next begins,
    // and a repeated network with nothing else around it.
    const std::vector<Network> edges = {net("0.0.0.0/0"), net("::/0"), net("10.0.0.0/25")};
    EXPECT_EQ(overlapping_networks(edges), (std::vector<std::uint8_t>{1, 0, 1}));
    const std::vector<Network> apart = {net("10.0.0.0/25"), net("10.0.0.128/25"), net("::a00:0/104"),
                                        net("ffff::/16"), net("ffff::/16")};
    EXPECT_EQ(overlapping_networks(apart), (std::vector<std::uint8_t>{0, 0, 0, 1, 1}));
}

TEST(Printing, RecordsShowBothNetworksAndTheRelation) {
    const OverlapRecord record{net("10.1.0.0/16"), net("10.0.0.0/8"), R::ContainedBy};
    EXPECT_EQ(testing::PrintToString(record), "{10.1.0.0/16 ContainedBy 10.0.0.0/8}");
}

}  // namespace
}  // namespace tessar
