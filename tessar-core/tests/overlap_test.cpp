#include "tessar/overlap.hpp"

#include <gtest/gtest.h>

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

TEST(Printing, RecordsShowBothNetworksAndTheRelation) {
    const OverlapRecord record{net("10.1.0.0/16"), net("10.0.0.0/8"), R::ContainedBy};
    EXPECT_EQ(testing::PrintToString(record), "{10.1.0.0/16 ContainedBy 10.0.0.0/8}");
}

}  // namespace
}  // namespace tessar
