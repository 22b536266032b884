// The row texts that the result tables show and their exports write.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/table_rows.hpp"
#include "test_networks.hpp"

namespace tessar::app {
namespace {

using test::net;
using test::nets;

// Each case is a block, its zero-based index, its family and a form; the row number is the index
// plus one (65535 gives "65536"). IPv4 rows have six cells, the fifth being the broadcast, which a
// /31 or /32 shows as the form's placeholder; IPv6 rows have five.
TEST(SubnetRowTexts, OnScreenAndInTheDocuments) {
    // The form's text stands in for an absent broadcast, and its flag groups host counts with
    // commas: 1022 reads "1,022" on screen and "1022" in the CSV form.
    const SubnetRowForm screen{"N/A", true};
    const SubnetRowForm csv{"", false};
    const struct {
        const char* block;
        std::size_t index;
        bool ipv4;
        SubnetRowForm form;
        std::vector<std::string> cells;
    } cases[] = {
        {"192.168.1.0/26", 0, true, screen,
         {"1", "192.168.1.0/26", "192.168.1.1", "192.168.1.62", "192.168.1.63", "62"}},
        {"10.0.0.0/31", 1, true, screen, {"2", "10.0.0.0/31", "10.0.0.0", "10.0.0.1", "N/A", "2"}},
        {"10.0.0.5/32", 2, true, screen, {"3", "10.0.0.5/32", "10.0.0.5", "10.0.0.5", "N/A", "1"}},
        {"10.0.0.5/32", 2, true, csv, {"3", "10.0.0.5/32", "10.0.0.5", "10.0.0.5", "", "1"}},
        {"10.0.0.0/31", 0, true, {"n/v", true}, {"1", "10.0.0.0/31", "10.0.0.0", "10.0.0.1", "n/v", "2"}},
        // Host counts grouped or plain, row numbers always plain.
        {"10.0.4.0/22", 65535, true, screen,
         {"65536", "10.0.4.0/22", "10.0.4.1", "10.0.7.254", "10.0.7.255", "1,022"}},
        {"10.0.4.0/22", 65535, true, csv,
         {"65536", "10.0.4.0/22", "10.0.4.1", "10.0.7.254", "10.0.7.255", "1022"}},
        {"2001:db8::/66", 0, false, screen,
         {"1", "2001:db8::/66", "2001:db8::1", "2001:db8::3fff:ffff:ffff:ffff", "4,611,686,018,427,387,904"}},
        // ::/0 holds 2^128 addresses, one more than a u128 counts.
        {"::/0", 0, false, screen,
         {"1", "::/0", "::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff",
          "340,282,366,920,938,463,463,374,607,431,768,211,456"}},
        {"::/0", 0, false, csv,
         {"1", "::/0", "::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "340282366920938463463374607431768211456"}},
    };
    for (const auto& c : cases) {
        // The whole row is compared at once; the block names the failing case.
        EXPECT_EQ(subnet_row_texts(net(c.block), c.index, c.ipv4, c.form), c.cells) << c.block;
    }
}

// Each column's longest text is taken on its own, so the expected row mixes cells of different
// blocks; an empty list gives an empty row.
TEST(SubnetRowTexts, LongestOfEachColumnOverTheWholeList) {
    const SubnetRowForm screen{"N/A", true};
    const struct {
        const char* what;
        std::vector<Network> blocks;
        bool ipv4;
        std::vector<std::string> longest;
    } cases[] = {
        {"an empty list", {}, true, {}},
        // The long texts stand in different rows; the number is the last row's.
        {"IPv4",
         nets({"10.0.0.0/25", "10.0.0.128/26", "10.0.0.192/31", "10.0.0.194/32", "10.0.0.195/32",
               "10.0.0.196/30", "10.0.0.200/29", "10.0.0.208/28", "10.0.0.224/27"}),
         true, {"9", "10.0.0.128/26", "10.0.0.129", "10.0.0.126", "10.0.0.127", "126"}},
        {"a /31 among them",
         nets({"10.0.0.0/31", "10.0.0.2/31"}), true, {"2", "10.0.0.0/31", "10.0.0.0", "10.0.0.1", "N/A", "2"}},
        {"IPv6",
         nets({"2001:db8::/33", "2001:db8:8000::/34", "2001:db8:c000::/34"}), false,
         {"3", "2001:db8:8000::/34", "2001:db8:8000::1", "2001:db8:7fff:ffff:ffff:ffff:ffff:ffff",
          "39,614,081,257,132,168,796,771,975,168"}},
    };
    for (const auto& c : cases) {
        // The case name labels any failure in this iteration.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(longest_subnet_row_texts(c.blocks, c.ipv4, screen), c.longest);
    }
}

TEST(RouteRowTexts, BothEndsOfEachFamily) {
    const struct {
        const char* route;
        std::size_t index;
        std::array<std::string, 3> cells;
    } cases[] = {
        {"::/0", 0, {"1", "::/0", "340282366920938463463374607431768211456"}},
        {"::/1", 1, {"2", "::/1", "170141183460469231731687303715884105728"}},
        {"2001:db8::/64", 2, {"3", "2001:db8::/64", "18446744073709551616"}},
        {"2001:db8::1/128", 9, {"10", "2001:db8::1/128", "1"}},
        {"0.0.0.0/0", 0, {"1", "0.0.0.0/0", "4294967296"}},
        {"10.0.0.0/8", 0, {"1", "10.0.0.0/8", "16777216"}},
        {"10.0.0.1/32", 0, {"1", "10.0.0.1/32", "1"}},
    };
    // The index again gives the row number plus one: index 9 reads "10".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        EXPECT_EQ(route_row_texts(net(c.route), c.index), c.cells);
    }
}

TEST(AllocationRowTexts, PlainDigitsAndTheAddressWithoutItsPrefix) {
    const auto result =
        allocate_vlsm(net("10.0.0.0/8"), std::vector<VlsmRequirement>{{"Campus", 16000000}});
    // Stops here rather than dereferencing a failed allocation.
    ASSERT_TRUE(result);
    using Cells = std::array<std::string, 6>;
    // The last cell is usable hosts minus the requested hosts: 16777214 − 16000000 = 777214; the
    // address and the prefix fill separate cells.
    EXPECT_EQ(allocation_row_texts(result->allocations[0]),
              (Cells{"Campus", "16000000", "10.0.0.0", "/8", "16777214", "777214"}));
    // The parent is full after the /8, so a /32 needs a parent of its own.
    const auto single = allocate_vlsm(net("192.0.2.7/32"), std::vector<VlsmRequirement>{{"Link", 1}});
    ASSERT_TRUE(single);
    // A /32 counts one usable host, so a request for one leaves 0 spare.
    EXPECT_EQ(allocation_row_texts(single->allocations[0]), (Cells{"Link", "1", "192.0.2.7", "/32", "1", "0"}));
}

}  // namespace
}  // namespace tessar::app
