// The VLSM mode's logic without a window: the key, the recompute with its errors, the error texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/languages.hpp"
#include "model/vlsm.hpp"

namespace tessar::app {
namespace {

// Both tables are built once for the whole file; the tests compare English output with literal
// strings and German output only against its own table entries.
const TextTable& en = text_table(UiLanguage::English);
const TextTable& de = text_table(UiLanguage::German);

// Only the three raw inputs are set; key, error, result and map fields keep their defaults, so
// each test starts from a state no recompute has touched.
VlsmState vlsm_of(std::string address, std::string prefix, std::vector<RequirementRow> rows) {
    VlsmState vlsm;
    vlsm.address_text = std::move(address);
    vlsm.prefix_text = std::move(prefix);
    vlsm.requirements = std::move(rows);
    return vlsm;
}

std::vector<std::string> cidrs(const std::vector<Network>& blocks) {
    std::vector<std::string> out;
    for (const Network& block : blocks) out.push_back(network_to_string(block));
    return out;
}

// Each allocation becomes "name cidr hosts", the format of the Cases table; the count is the
// parsed number, so typed "+50" or "050" both show as 50.
std::vector<std::string> allocated(const VlsmResult& result) {
    std::vector<std::string> out;
    for (const VlsmAllocation& a : result.allocations) {
        out.push_back(a.name + " " + network_to_string(a.network) + " " +
                      std::to_string(a.required_hosts));
    }
    return out;
}

// The key joins the address text, the prefix text and one "name:hosts" per row with "|", all
// untrimmed, so any edit, even a blank, yields a new key.
TEST(VlsmKey, JoinsTheRawTextsOfEveryRow) {
    EXPECT_EQ(vlsm_key_of("10.0.0.0", "24", {{"Office", "50"}, {"Lab", "10"}}),
              "10.0.0.0|24|Office:50|Lab:10");
    EXPECT_EQ(vlsm_key_of(" 10.0.0.0", "24 ", {{" A", "+5 "}}), " 10.0.0.0|24 | A:+5 ");
    // An empty row still counts: adding one changes the key.
    EXPECT_EQ(vlsm_key_of("", "", {}), "|");
    // An empty row still adds "|" and the ":" between its two empty texts, so no rows gives "|",
    // one row "||:" and two rows "||:|:".
    EXPECT_EQ(vlsm_key_of("", "", {{}}), "||:");
    EXPECT_EQ(vlsm_key_of("", "", {{}, {}}), "||:|:");
}

TEST(VlsmRecompute, Cases) {
    const struct {
        const char* what;
        std::string address;
        std::string prefix;
        std::vector<RequirementRow> rows;
        std::string error;                     // empty: none
        std::vector<std::string> allocations;  // "name cidr hosts"; empty: no result
        // Checked only when a result exists, that is when allocations are listed.
        std::vector<std::string> free_blocks;
    } cases[] = {
        {"start state", "", "", {{}}, "", {}, {}},
        {"office",
         "192.168.1.0", "24", {{"Office", "50"}}, "",
         {"Office 192.168.1.0/26 50"}, {"192.168.1.64/26", "192.168.1.128/25"}},
        {"unfinished rows are skipped",
         "192.168.1.0", "24", {{"Lab", ""}, {"", "10"}, {" ", "7"}, {"Office", "50"}, {"Hall", " "}}, "",
         {"Office 192.168.1.0/26 50"}, {"192.168.1.64/26", "192.168.1.128/25"}},
        {"only an unfinished row", "192.168.1.0", "24", {{"Lab", ""}}, "", {}, {}},
        {"no rows", "192.168.1.0", "24", {}, "", {}, {}},
        {"trimmed texts, plus sign",
         "  192.168.1.0 ", "\t24 ", {{" Office ", "  +50 "}}, "",
         {"Office 192.168.1.0/26 50"}, {"192.168.1.64/26", "192.168.1.128/25"}},
        {"leading zero", "192.168.1.0", "24", {{"Office", "050"}}, "", {"Office 192.168.1.0/26 50"},
         {"192.168.1.64/26", "192.168.1.128/25"}},
        {"zero hosts pass", "192.168.1.0", "30", {{"A", "0"}}, "", {"A 192.168.1.0/32 0"},
         {"192.168.1.1/32", "192.168.1.2/31"}},
        {"blank prefix", "192.168.1.0", " ", {{"A", "5"}}, "", {}, {}},
        {"blank address", "\u3000", "24", {{"A", "5"}}, "", {}, {}},
        {"minus", "192.168.1.0", "24", {{" Office ", " -5 "}}, "Invalid host count for 'Office': -5", {}, {}},
        {"inner blank", "192.168.1.0", "24", {{"Office", " 5 0 "}}, "Invalid host count for 'Office': 5 0", {}, {}},
        {"word", "192.168.1.0", "24", {{"Office", "five"}}, "Invalid host count for 'Office': five", {}, {}},
        {"lone plus", "192.168.1.0", "24", {{"Office", "+"}}, "Invalid host count for 'Office': +", {}, {}},
        {"above 32 bits", "192.168.1.0", "24", {{"Office", "4294967296"}},
         "Invalid host count for 'Office': 4294967296", {}, {}},
        {"name with {1}", "192.168.1.0", "24", {{"Lab {1}", "x"}}, "Invalid host count for 'Lab x': x", {}, {}},
        {"first bad row only",
         "192.168.1.0", "24", {{"A", "10"}, {"B", "ten"}, {"C", "-1"}}, "Invalid host count for 'B': ten", {}, {}},
        {"bad row before a skipped one", "192.168.1.0", "24", {{"", "x"}, {"B", "y"}},
         "Invalid host count for 'B': y", {}, {}},
        {"joined text does not parse", "10.0.0.0/8", "24", {{"A", "5"}},
         "Invalid parent network: IPv4: leading zeros are not allowed", {}, {}},
        {"bad parent reported before bad rows", "10.0.0.0", "33", {{"A", "x"}},
         "Invalid parent network: prefix length out of range", {}, {}},
        {"ipv6 parent", "2001:db8::", "32", {{"A", "10"}}, "VLSM error: VLSM is only supported for IPv4", {}, {}},
        {"ipv6 parent without a usable row", "2001:db8::", "32", {{"A", ""}}, "", {}, {}},
        {"exceeds capacity", "192.168.1.0", "24", {{"A", "200"}, {"B", "200"}},
         "VLSM error: requirements exceed parent network capacity", {}, {}},
        {"cannot fit", "192.168.1.0", "24", {{"A", "10"}, {" B ", "300"}},
         "VLSM error: cannot fit requirement 'B' in any prefix", {}, {}},
        // Typed texts quoted by an error are cut after 200 characters.
        {"long name and count", "192.168.1.0", "24", {{std::string(300, 'n'), std::string(300, 'x')}},
         "Invalid host count for '" + std::string(200, 'n') + "\xE2\x80\xA6': " + std::string(200, 'x') +
             "\xE2\x80\xA6",
         {}, {}},
        {"long name that cannot fit", "192.168.1.0", "24", {{std::string(300, 'n'), "300"}},
         "VLSM error: cannot fit requirement '" + std::string(200, 'n') + "\xE2\x80\xA6' in any prefix", {}, {}},
        {"row order kept",
         "10.0.0.0", "24", {{"Lab", "10"}, {"Office", "50"}}, "",
         {"Lab 10.0.0.64/28 10", "Office 10.0.0.0/26 50"}, {"10.0.0.80/28", "10.0.0.96/27", "10.0.0.128/25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VlsmState v = vlsm_of(c.address, c.prefix, c.rows);
        EXPECT_TRUE(recompute_vlsm(v, en));
        EXPECT_EQ(v.key, vlsm_key_of(c.address, c.prefix, c.rows));
        EXPECT_EQ(v.error.value_or(""), c.error);
        // A result is expected exactly when allocations are listed; the ASSERT keeps the next
        // lines from reading a result that is absent.
        ASSERT_EQ(v.result.has_value(), !c.allocations.empty());
        if (v.result) {
            EXPECT_EQ(allocated(*v.result), c.allocations);
            EXPECT_EQ(cidrs(v.result->free_blocks), c.free_blocks);
        }
    }
}

TEST(VlsmRecompute, RunsOnlyWhenTheKeyChangesAndClearsTheOldOutcome) {
    VlsmState v = vlsm_of("192.168.1.0", "24", {{"Office", "50"}});
    ASSERT_TRUE(recompute_vlsm(v, en));
    ASSERT_TRUE(v.result);
    v.result->allocations.clear();  // a mark: an unchanged key must leave the result alone
    // The key is unchanged, so no recompute runs, the call returns false and the cleared
    // allocations stay cleared.
    EXPECT_FALSE(recompute_vlsm(v, en));
    EXPECT_FALSE(recompute_vlsm(v, de));  // another language alone does not recompute either
    EXPECT_TRUE(v.result->allocations.empty());

    // Blanks change the key though not the outcome.
    v.requirements[0].hosts_text = "50 ";
    // "50 " differs from "50" in the key, so this recomputes and rebuilds the single allocation
    // that had been cleared.
    EXPECT_TRUE(recompute_vlsm(v, en));
    ASSERT_TRUE(v.result);
    EXPECT_EQ(v.result->allocations.size(), 1u);

    // A failure replaces the result; a blank field then clears the error without a new one.
    v.requirements.push_back({"Lab", "x"});
    // Adding the unparsable row "x" changes the key; the outcome becomes an error and the earlier
    // result is dropped.
    EXPECT_TRUE(recompute_vlsm(v, en));
    EXPECT_FALSE(v.result);
    EXPECT_TRUE(v.error);
    // A blank prefix, as in the "blank prefix" case, gives neither result nor error, so this
    // recompute clears both.
    v.prefix_text.clear();
    EXPECT_TRUE(recompute_vlsm(v, en));
    EXPECT_FALSE(v.result);
    EXPECT_FALSE(v.error);
}

TEST(VlsmErrorText, EveryVariant) {
    const struct {
        VlsmError error;
        const char* english;
    } cases[] = {
        {{VlsmError::ExceedsCapacity, "", {}}, "requirements exceed parent network capacity"},
        {{VlsmError::CannotFit, "Lab {0}", {}}, "cannot fit requirement 'Lab {0}' in any prefix"},
        {{VlsmError::Ipv6NotSupported, "", {}}, "VLSM is only supported for IPv4"},
        {{VlsmError::Parse, "", ParseError::MissingPrefix}, "missing prefix length"},
        {{VlsmError::Parse, "", Ipv4ParseError::InvalidFormat}, "IPv4: invalid IPv4 address format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        // Here vlsm_error_text returns only the reason; the Cases table shows the recompute
        // putting "VLSM error: " in front of the same texts.
        EXPECT_EQ(vlsm_error_text(en, c.error), c.english);
    }
    // German is checked against the table's own entry, so the test holds whatever that translation
    // reads.
    EXPECT_EQ(vlsm_error_text(de, {VlsmError::Ipv6NotSupported, "", {}}), de[verr_ipv4_only]);
}

TEST(VlsmMapBlocks, AllocationsInRowOrderThenFreeBlocks) {
    VlsmState v = vlsm_of("10.0.0.0", "24", {{"Lab", "10"}, {"Office", "50"}});
    recompute_vlsm(v, en);
    ASSERT_TRUE(v.result);
    EXPECT_EQ(cidrs(vlsm_map_blocks(*v.result)),
              (std::vector<std::string>{"10.0.0.64/28", "10.0.0.0/26", "10.0.0.80/28", "10.0.0.96/27",
                                        "10.0.0.128/25"}));
    // The recompute keeps them with the result for the map, and the parent they lie in.
    EXPECT_EQ(v.map_blocks, vlsm_map_blocks(*v.result));
    EXPECT_EQ(network_to_string(v.map_parent), "10.0.0.0/24");

    // An outcome without a result has no map.
    v.requirements = {{"Lab", "-1"}};
    // The "-1" row makes the recompute fail, so it must also empty the map blocks left over from
    // the earlier result.
    recompute_vlsm(v, en);
    EXPECT_TRUE(v.error);
    EXPECT_TRUE(v.map_blocks.empty());
}

}  // namespace
}  // namespace tessar::app
