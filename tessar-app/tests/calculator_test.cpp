/*
 * Tests the Calculator mode's model and detail views. One part turns the address, prefix, host and
 * subnet texts into a result or a localised error, and checks the change key that decides whether
 * anything is recomputed. Another part builds and edits the subnet list, and checks the rows and
 * bit geometry the details panel shows. Most tests go through computed, which fills the inputs and
 * runs recompute_calculator once, and with_blocks, which adds a split prefix and rebuilds the
 * list. A calculator key change empties the subnet list, which rebuild_subnet_list then
 * regenerates under its own split key.
 */
#include <gtest/gtest.h>

#include "model/calculator.hpp"
#include "views/details_panel.hpp"

namespace tessar::app {
namespace {

// Both tables are fetched once and shared by every test; German checks only compare against the
// English text or a German slot.
const TextTable& en = text_table(UiLanguage::English);
const TextTable& de = text_table(UiLanguage::German);

// The defaults describe IPv4 Prefix mode at /24 with an empty address; each case's designated
// initialisers override only the fields they name.
struct Inputs {
    IpVersion ip = IpVersion::V4;
    InputMode mode = InputMode::Prefix;
    const char* address = "";
    const char* prefix = "24";
    const char* hosts = "";
    const char* subnets = "";
};

// Runs a single recompute, so tests see the state one frame leaves, including any prefix text that
// HostsNeeded writes back.
App computed(const Inputs& in, const TextTable& texts = en) {
    App app;
    app.selected_ip_version = in.ip;
    app.input_mode = in.mode;
    app.address_text = in.address;
    app.prefix_text = in.prefix;
    app.hosts_text = in.hosts;
    app.subnets_text = in.subnets;
    recompute_calculator(app, texts);
    return app;
}

// In the cases, the prefix text must be digits after trimming, with an optional leading '+': '-8',
// '8a' and a lone '+' fail, and so do 256 and 33. A blank prefix gets its own message. Host counts
// above 4294967295 are rejected as invalid, while 4294967295 itself parses but fits no prefix. A
// /24 yields at most 256 subnets, so 512 fails, and 0 fails too.
TEST(Recompute, Errors) {
    using enum InputMode;
    const struct {
        Inputs in;
        std::string english;
    } cases[] = {
        {{.address = "10.0.0.1", .prefix = "-8"}, "Invalid prefix length (must be 0-32)"},
        {{.address = "10.0.0.1", .prefix = "8a"}, "Invalid prefix length (must be 0-32)"},
        {{.address = "10.0.0.1", .prefix = "+"}, "Invalid prefix length (must be 0-32)"},
        {{.address = "10.0.0.1", .prefix = "256"}, "Invalid prefix length (must be 0-32)"},
        {{.address = "10.0.0.1", .prefix = "33"}, "Invalid prefix length (must be 0-32)"},
        {{.address = "10.0.0.1", .prefix = " "}, "Please enter a prefix length"},
        {{.address = "10.0.0.256"}, "Invalid IPv4 address: octet value out of range (0-255)"},
        {{.address = "1.2.3"}, "Invalid IPv4 address: too few octets (expected 4)"},
        {{.address = "01.2.3.4"}, "Invalid IPv4 address: leading zeros are not allowed"},
        {{.ip = IpVersion::V6, .address = "1::2::3"}, "Invalid IPv6 address: multiple :: in address"},
        {{.ip = IpVersion::V6, .address = "12345::"}, "Invalid IPv6 address: group value out of range (0-FFFF)"},
        {{.ip = IpVersion::V6, .address = "2001:db8::1", .prefix = "129"}, "Invalid prefix length (must be 0-128)"},
        {{.mode = HostsNeeded, .address = "10.0.0.0", .hosts = "4294967295"},
         "Cannot fit 4294967295 hosts in any prefix"},
        {{.mode = HostsNeeded, .address = "10.0.0.0", .hosts = "4294967296"}, "Invalid host count"},
        {{.mode = HostsNeeded, .address = "10.0.0.0", .hosts = ""}, "Invalid host count"},
        {{.mode = HostsNeeded, .address = "10.0.0.0", .hosts = "-3"}, "Invalid host count"},
        {{.mode = SubnetsNeeded, .address = "10.0.0.0", .prefix = "", .subnets = "4"},
         "Invalid parent prefix for subnet count mode"},
        {{.mode = SubnetsNeeded, .address = "10.0.0.0", .prefix = "33", .subnets = "4"},
         "Invalid parent prefix for subnet count mode"},
        {{.mode = SubnetsNeeded, .address = "10.0.0.0", .subnets = "x"}, "Invalid subnet count"},
        {{.mode = SubnetsNeeded, .address = "10.0.0.0", .subnets = "0"}, "Cannot create 0 subnets from /24"},
        {{.mode = SubnetsNeeded, .address = "10.0.0.0", .subnets = "512"}, "Cannot create 512 subnets from /24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        const App app = computed(c.in);
        EXPECT_FALSE(app.calc_result);
        ASSERT_TRUE(app.calc_error);
        EXPECT_EQ(*app.calc_error, c.english);
        // The same error in German comes from the German slots.
        const App german = computed(c.in, de);
        ASSERT_TRUE(german.calc_error);
        EXPECT_NE(*german.calc_error, c.english);
    }
    // An address error is the address template with the parser's detail text filled into its
    // placeholder.
    const App german = computed({.address = "10.0.0.256"}, de);
    EXPECT_EQ(*german.calc_error,
              fill_placeholders(de[err_invalid_ipv4_address], de[perr_octet_range]));
}

TEST(Recompute, Results) {
    using enum InputMode;
    const struct {
        Inputs in;
        const char* network;
        const char* scope;
        const char* cls;
        const char* mask;
    } cases[] = {
        {{.address = "192.168.1.10"}, "192.168.1.0/24", "Private (RFC 1918)", "C", "255.255.255.0"},
        {{.address = " 10.0.0.1\t", .prefix = " +8 "}, "10.0.0.0/8", "Private (RFC 1918)", "A", "255.0.0.0"},
        {{.address = "127.0.0.1", .prefix = "0"}, "0.0.0.0/0", "Loopback", "A", "255.0.0.0"},
        {{.ip = IpVersion::V6, .address = "2001:db8::1", .prefix = ""}, "2001:db8::1/128", "Global Unicast",
         nullptr, nullptr},
        {{.ip = IpVersion::V6, .address = "2001:db8::1", .prefix = "64"}, "2001:db8::/64", "Global Unicast",
         nullptr, nullptr},
        {{.ip = IpVersion::V6, .address = "fe80::1", .prefix = "0"}, "::/0", "Link-Local", nullptr, nullptr},
        {{.ip = IpVersion::V6, .mode = HostsNeeded, .address = "::1", .prefix = "", .hosts = "junk"}, "::1/128",
         "Loopback", nullptr, nullptr},
        {{.mode = HostsNeeded, .address = "10.0.0.0", .hosts = "0"}, "10.0.0.0/32", "Private (RFC 1918)", "A",
         "255.0.0.0"},
        {{.mode = HostsNeeded, .address = "10.0.0.0", .hosts = "1"}, "10.0.0.0/32", "Private (RFC 1918)", "A",
         "255.0.0.0"},
        {{.mode = SubnetsNeeded, .address = "192.168.1.0", .subnets = "4"}, "192.168.1.0/26",
         "Private (RFC 1918)", "C", "255.255.255.0"},
    };
    // IPv6 has neither class nor default mask, and an empty IPv6 prefix gives /128. In IPv6
    // HostsNeeded the unparsable host text raises no error. In IPv4 HostsNeeded, 0 or 1 host gives
    // /32. Four subnets from /24 add two bits, giving /26.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        const App app = computed(c.in);
        EXPECT_FALSE(app.calc_error);
        ASSERT_TRUE(app.calc_result);
        EXPECT_EQ(network_to_string(app.calc_result->network), c.network);
        EXPECT_EQ(app.calc_result->scope, c.scope);
        EXPECT_EQ(app.calc_result->address_class, c.cls ? std::optional<std::string>(c.cls) : std::nullopt);
        EXPECT_EQ(app.calc_result->default_mask, c.mask ? std::optional<std::string>(c.mask) : std::nullopt);
    }
}

TEST(Recompute, EmptyAddressGivesNeitherResultNorError) {
    // U+3000, the ideographic space, counts as blank, so there is no result and no error; the key
    // still records the untrimmed text.
    const App app = computed({.address = " \u3000"});
    EXPECT_FALSE(app.calc_result);
    EXPECT_FALSE(app.calc_error);
    EXPECT_EQ(app.calc_key, "V4|Prefix| \u3000|24||");
}

TEST(Recompute, HostsNeededOverwritesThePrefixAndRecomputesOnce) {
    // 50 hosts need 64 addresses (a /27 gives only 30 usable), so the prefix text becomes 26. That
    // changes the key, so the next recompute runs once more with the same network, and the one
    // after finds nothing changed.
    App app = computed({.mode = InputMode::HostsNeeded, .address = "10.0.0.0", .prefix = "8", .hosts = "50"});
    EXPECT_EQ(app.prefix_text, "26");
    EXPECT_EQ(network_to_string(app.calc_result->network), "10.0.0.0/26");
    EXPECT_TRUE(recompute_calculator(app, en));  // the key changed once more
    EXPECT_EQ(network_to_string(app.calc_result->network), "10.0.0.0/26");
    EXPECT_FALSE(recompute_calculator(app, en));

    // SubnetsNeeded keeps the parent prefix in the field.
    App subnets = computed({.mode = InputMode::SubnetsNeeded, .address = "192.168.1.0", .subnets = "4"});
    EXPECT_EQ(subnets.prefix_text, "24");
}

TEST(Recompute, KeyAndClearing) {
    App app = computed({.address = "192.168.1.0"});
    // The key is the version, the mode and the raw texts joined by '|'. An unchanged key returns
    // false and leaves the subnet list, the selection and blocks_key as they are.
    EXPECT_EQ(app.calc_key, "V4|Prefix|192.168.1.0|24||");
    app.subnet_blocks = {Network::v4(0, 8)};
    app.selected_block = 0;
    app.blocks_key = "x";
    EXPECT_FALSE(recompute_calculator(app, en));
    EXPECT_EQ(app.subnet_blocks.size(), 1u);

    app.address_text += " ";  // white space changes the key
    // A changed key, even by white space alone, clears the list, the selection and blocks_key. The
    // trimmed address still parses, so a result is present.
    EXPECT_TRUE(recompute_calculator(app, en));
    EXPECT_TRUE(app.subnet_blocks.empty());
    EXPECT_FALSE(app.selected_block);
    EXPECT_TRUE(app.blocks_key.empty());
    EXPECT_TRUE(app.calc_result);
}

// Blocks as CIDR strings, so a failed comparison prints readable addresses.
std::vector<std::string> cidrs(const std::vector<Network>& blocks) {
    std::vector<std::string> out;
    for (const Network& n : blocks) out.push_back(network_to_string(n));
    return out;
}

// One frame's order: the calculator recompute first, then the split text and a list rebuild.
App with_blocks(const char* address, const char* prefix, const char* split, IpVersion ip = IpVersion::V4) {
    App app = computed({.ip = ip, .address = address, .prefix = prefix});
    app.split_prefix_text = split;
    rebuild_subnet_list(app);
    return app;
}

TEST(SubnetList, RebuildFromSplitText) {
    App app = with_blocks("192.168.1.0", "24", "26");
    EXPECT_EQ(cidrs(app.subnet_blocks), (std::vector<std::string>{"192.168.1.0/26", "192.168.1.64/26",
                                                                   "192.168.1.128/26", "192.168.1.192/26"}));
    // blocks_key is the split text and the parent CIDR joined by '|'; a rebuild regenerates only
    // when that key differs.
    EXPECT_EQ(app.blocks_key, "26|192.168.1.0/24");

    // Changing only the split text to an impossible value keeps the previous list.
    app.split_prefix_text = "23";
    rebuild_subnet_list(app);
    EXPECT_EQ(app.subnet_blocks.size(), 4u);
    app.split_prefix_text = "";
    rebuild_subnet_list(app);
    EXPECT_EQ(app.subnet_blocks.size(), 4u);

    // A new address in the same network rebuilds in the same frame.
    app.split_prefix_text = "26";
    app.address_text = "192.168.1.20";
    recompute_calculator(app, en);
    // The new address changed calc_key, which emptied the list and blocks_key, so the rebuild in
    // the same frame generates the four /26 blocks again.
    rebuild_subnet_list(app);
    EXPECT_EQ(app.subnet_blocks.size(), 4u);
}

// A block count of 65536 is generated in full, while 131072 or 2^32 blocks are cut to the first
// 1000. A count too large for enumeration_count, 2^68 here, leaves the list empty.
TEST(SubnetList, GeneratesAThousandBeyondSplitLimit) {
    App v4 = with_blocks("10.0.0.0", "8", "25");
    ASSERT_EQ(v4.subnet_blocks.size(), 1000u);
    EXPECT_EQ(network_to_string(v4.subnet_blocks.front()), "10.0.0.0/25");
    // Block 999 starts 999 * 128 = 127872 = 1 * 65536 + 243 * 256 + 128 past 10.0.0.0.
    EXPECT_EQ(network_to_string(v4.subnet_blocks.back()), "10.1.243.128/25");

    App v6 = with_blocks("2001:db8::", "32", "64", IpVersion::V6);
    ASSERT_EQ(v6.subnet_blocks.size(), 1000u);
    // Index 999 is 0x3e7, which lands in the fourth group of a /64.
    EXPECT_EQ(network_to_string(v6.subnet_blocks.back()), "2001:db8:0:3e7::/64");

    // /32 to /100 is 2^68 blocks, beyond what a uint64 count can hold.
    App none = with_blocks("2001:db8::", "32", "100", IpVersion::V6);
    EXPECT_TRUE(none.subnet_blocks.empty());

    App whole = with_blocks("0.0.0.0", "0", "32");
    EXPECT_EQ(whole.subnet_blocks.size(), 1000u);
    // 999 = 3 * 256 + 231, giving the last two octets.
    EXPECT_EQ(network_to_string(whole.subnet_blocks.back()), "0.0.3.231/32");

    App split_max = with_blocks("10.0.0.0", "8", "24");
    EXPECT_EQ(split_max.subnet_blocks.size(), 65536u);
}

TEST(MapActions, SplitAndJoin) {
    App app = with_blocks("192.168.1.0", "24", "26");
    // Splitting a middle block replaces it in place with its two halves, keeps the split text and
    // pushes exactly one undo snapshot.
    apply_map_action(app, MapAction::split(1));
    EXPECT_EQ(cidrs(app.subnet_blocks),
              (std::vector<std::string>{"192.168.1.0/26", "192.168.1.64/27", "192.168.1.96/27", "192.168.1.128/26",
                                        "192.168.1.192/26"}));
    EXPECT_EQ(app.split_prefix_text, "26");
    EXPECT_EQ(app.undo_stack.size(), 1u);

    // Splitting the first block changes the split text, and the rebuild makes eight /27.
    App first = with_blocks("192.168.1.0", "24", "26");
    // The halves of block 0 are /27, so the split text becomes 27; that differs from blocks_key's
    // 26, so the next rebuild regenerates the whole list.
    apply_map_action(first, MapAction::split(0));
    EXPECT_EQ(first.split_prefix_text, "27");
    rebuild_subnet_list(first);
    EXPECT_EQ(first.subnet_blocks.size(), 8u);

    App join = with_blocks("192.168.1.0", "24", "26");
    apply_map_action(join, MapAction::join(1, 0));
    EXPECT_EQ(cidrs(join.subnet_blocks),
              (std::vector<std::string>{"192.168.1.0/25", "192.168.1.128/26", "192.168.1.192/26"}));
    EXPECT_EQ(join.undo_stack.size(), 1u);

    // Not siblings, out of range, a host route: nothing changes and no snapshot is pushed.
    App same = with_blocks("192.168.1.0", "24", "26");
    apply_map_action(same, MapAction::join(1, 2));
    apply_map_action(same, MapAction::join(3, 4));
    apply_map_action(same, MapAction::split(4));
    EXPECT_EQ(same.subnet_blocks.size(), 4u);
    EXPECT_TRUE(same.undo_stack.empty());
    App host = with_blocks("10.0.0.1", "32", "32");
    // A /32 has no halves to split into.
    apply_map_action(host, MapAction::split(0));
    EXPECT_TRUE(host.undo_stack.empty());

    App v6 = with_blocks("2001:db8::", "127", "127", IpVersion::V6);
    // IPv6 blocks split down to /128.
    apply_map_action(v6, MapAction::split(0));
    EXPECT_EQ(cidrs(v6.subnet_blocks), (std::vector<std::string>{"2001:db8::/128", "2001:db8::1/128"}));

    // Undo brings the list back.
    undo(join);
    EXPECT_EQ(join.subnet_blocks.size(), 4u);
}

// A split or a join changes the blocks it names and no other, whatever prefix a join left the
// first block at; with the frame's rebuild after each edit, as the view runs it.
TEST(MapActions, EditsAfterAJoinOfTheFirstBlockTouchOnlyTheirBlocks) {
    using Cidrs = std::vector<std::string>;
    const struct {
        const char* what;
        std::vector<MapAction> edits;
        Cidrs blocks;
        const char* split_text;
    } cases[] = {
        {"join the first block, split the last", {MapAction::join(0, 1), MapAction::split(2)},
         {"192.168.1.0/25", "192.168.1.128/26", "192.168.1.192/27", "192.168.1.224/27"}, "26"},
        {"join the first block, split the second", {MapAction::join(0, 1), MapAction::split(1)},
         {"192.168.1.0/25", "192.168.1.128/27", "192.168.1.160/27", "192.168.1.192/26"}, "26"},
        {"join the first block, then split it", {MapAction::join(0, 1), MapAction::split(0)},
         {"192.168.1.0/26", "192.168.1.64/26", "192.168.1.128/26", "192.168.1.192/26"}, "26"},
        {"join the last two, split the first", {MapAction::join(2, 3), MapAction::split(0)},
         {"192.168.1.0/27", "192.168.1.32/27", "192.168.1.64/27", "192.168.1.96/27", "192.168.1.128/27",
          "192.168.1.160/27", "192.168.1.192/27", "192.168.1.224/27"},
         "27"},
    };
    // In the last case, splitting block 0 moves the split text from 26 to 27, so the rebuild
    // replaces the list, join included, with eight /27. In the third case the split gives /26
    // again, so the key keeps 26 and the list is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        App app = with_blocks("192.168.1.0", "24", "26");
        // A rebuild follows each edit as a frame would; it regenerates only when an edit changed
        // the split text.
        for (const MapAction& edit : c.edits) {
            apply_map_action(app, edit);
            rebuild_subnet_list(app);
        }
        EXPECT_EQ(cidrs(app.subnet_blocks), c.blocks);
        EXPECT_EQ(app.split_prefix_text, c.split_text);
    }
}

// A language change builds each error text again and keeps everything else: the results, the
// subnet list with its edits and the undo history.
TEST(LanguageChange, RecomputesOnlyTheModesThatHoldAnError) {
    App app = with_blocks("192.168.1.0", "24", "26");
    // split(3) leaves five blocks, so any regeneration from the split text would show up as four.
    apply_map_action(app, MapAction::split(3));
    app.selected_block = 4;
    app.vlsm.key = app.supernet.key = app.overlap.key = "inputs";
    const App before = app;
    // With no mode holding an error, nothing is cleared: every key, the edited list, the undo
    // stack and the selection survive.
    language_changed(app);
    EXPECT_EQ(app.calc_key, before.calc_key);
    EXPECT_EQ(app.blocks_key, before.blocks_key);
    EXPECT_EQ(app.subnet_blocks, before.subnet_blocks);
    EXPECT_EQ(app.undo_stack, before.undo_stack);
    EXPECT_EQ(app.selected_block, before.selected_block);
    EXPECT_EQ(app.vlsm.key, "inputs");
    EXPECT_EQ(app.supernet.key, "inputs");
    EXPECT_EQ(app.overlap.key, "inputs");
    // The next frame's recompute and rebuild leave the edited list alone.
    EXPECT_FALSE(recompute_calculator(app, de));
    rebuild_subnet_list(app);
    EXPECT_EQ(app.subnet_blocks.size(), 5u);

    // Each mode holding an error computes it again, in German.
    App failed = computed({.address = "10.0.0.256"});
    ASSERT_TRUE(failed.calc_error);
    failed.vlsm.error = failed.supernet.error = failed.overlap.error = "error";
    failed.vlsm.key = failed.supernet.key = failed.overlap.key = "inputs";
    // Each mode holding an error has its key cleared, so its next recompute runs and rebuilds the
    // message in the current language.
    language_changed(failed);
    EXPECT_TRUE(failed.calc_key.empty());
    EXPECT_TRUE(failed.vlsm.key.empty());
    EXPECT_TRUE(failed.supernet.key.empty());
    EXPECT_TRUE(failed.overlap.key.empty());
    EXPECT_TRUE(recompute_calculator(failed, de));
    EXPECT_EQ(failed.calc_error, "Ungültige IPv4-Adresse: Oktettwert außerhalb des Bereichs (0-255)");
}

// Up adds one and down subtracts one, held to 0..32 for IPv4 and 0..128 for IPv6. '+07' reads as 7
// and is written back plainly as 6. Empty or non-numeric text is left alone, and up and down
// together cancel.
TEST(PrefixField, ArrowSteps) {
    const struct {
        const char* text;
        IpVersion ip;
        bool up, down;
        const char* want;
    } cases[] = {
        {"24", IpVersion::V4, true, false, "25"},   {"32", IpVersion::V4, true, false, "32"},
        {"32", IpVersion::V6, true, false, "33"},   {"128", IpVersion::V6, true, false, "128"},
        {"0", IpVersion::V4, false, true, "0"},     {"+07", IpVersion::V4, false, true, "6"},
        {"", IpVersion::V4, true, true, ""},        {"x", IpVersion::V4, true, false, "x"},
        {"24", IpVersion::V4, true, true, "24"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        step_prefix_text(text, c.ip, c.up, c.down);
        EXPECT_EQ(text, c.want) << c.text;
    }
}

// Counts blocks of the typed prefix inside the network: 2^(split - prefix), so /24 to /26 gives 4.
// Trimming, a leading '+' and leading zeros are accepted. A split shorter than the network, past
// the family width, signed, spaced or empty gives nullopt. IPv6 /0 to /64 would be 2^64, beyond
// uint64, so it gives nullopt too.
TEST(Enumeration, Count) {
    const Network v4 = Network::v4(0xC0A80100u, 24);
    const Network v6 = Network::v6(u128{}, 0);
    const struct {
        Network net;
        const char* text;
        std::optional<std::uint64_t> count;
    } cases[] = {
        {v4, "26", 4},        {v4, " 26 ", 4},          {v4, "+26", 4},        {v4, "026", 4},
        {v4, "24", 1},        {v4, "23", std::nullopt}, {v4, "33", std::nullopt}, {v4, "256", std::nullopt},
        {v4, "-26", std::nullopt}, {v4, "+", std::nullopt}, {v4, "2 6", std::nullopt}, {v4, "", std::nullopt},
        {Network::v4(0x0A000000u, 8), "32", 16777216}, {Network::v4(0, 0), "32", 4294967296},
        {v6, "63", 9223372036854775808ull}, {v6, "64", std::nullopt}, {v6, "129", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(enumeration_count(c.net, c.text), c.count) << c.text;
}

// Keeps only label and value, so the monospace flag is checked on its own.
std::vector<std::pair<std::string, std::string>> rows(const std::vector<DetailRow>& in) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const DetailRow& r : in) out.emplace_back(std::string(r.label), r.value);
    return out;
}

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST(Details, Ipv4Rows) {
    // The Decimal row is the network address written as one unsigned integer.
    const CalcResult r = make_calc_result(IpVersion::V4, u128{0xC0A80100u}, 24);
    EXPECT_EQ(rows(network_detail_rows(r, true, en)),
              (Rows{{"CIDR:", "192.168.1.0/24"},
                    {"Network:", "192.168.1.0"},
                    {"Broadcast:", "192.168.1.255"},
                    {"First Host:", "192.168.1.1"},
                    {"Last Host:", "192.168.1.254"},
                    {"Usable Hosts:", "254 hosts"},
                    {"Total:", "256 addresses"},
                    {"Decimal:", "3232235776"}}));
    EXPECT_EQ(rows(mask_detail_rows(r, true, en)),
              (Rows{{"Subnet Mask:", "255.255.255.0"},
                    {"Wildcard:", "0.0.0.255"},
                    {"Hex Mask:", "0xFFFFFF00"},
                    {"Mask Bits:", "24"},
                    {"Host Bits:", "8"},
                    {"Scope:", "Private (RFC 1918)"},
                    {"Class:", "C"},
                    {"Default Mask:", "255.255.255.0"}}));

    const CalcResult p2p = make_calc_result(IpVersion::V4, u128{0x0A000000u}, 31);
    const auto p2p_rows = network_detail_rows(p2p, true, en);
    // A /31 has no broadcast, so that row holds plain text rather than monospace, and both
    // addresses count as usable hosts.
    EXPECT_EQ(p2p_rows[2].value, "N/A (point-to-point)");
    EXPECT_FALSE(p2p_rows[2].monospace);
    EXPECT_EQ(p2p_rows[5].value, "2 hosts");
    EXPECT_EQ(network_detail_rows(make_calc_result(IpVersion::V4, u128{0x0A000001u}, 32), true, en)[2].value,
              "N/A (host route)");
    // /0 gives 2^32 - 2 = 4,294,967,294 usable hosts, printed with thousands separators.
    const auto all = network_detail_rows(make_calc_result(IpVersion::V4, u128{}, 0), true, en);
    EXPECT_EQ(all[5].value, "4,294,967,294 hosts");
    EXPECT_EQ(all[6].value, "4,294,967,296 addresses");
}

TEST(Details, Ipv6Rows) {
    const u128 doc = *parse_ipv6("2001:db8::");
    // IPv6 network rows are the two address forms and the total; here the total, 2^(128 - 32), is
    // shown as a power.
    EXPECT_EQ(rows(network_detail_rows(make_calc_result(IpVersion::V6, doc, 32), false, en)),
              (Rows{{"Compressed:", "2001:db8::"},
                    {"Expanded:", "2001:0db8:0000:0000:0000:0000:0000:0000"},
                    {"Total:", "2^96 addresses"}}));
    // The subnet counts are 2^(48 - 32) = 65536 and 2^(64 - 32) = 4294967296.
    EXPECT_EQ(rows(mask_detail_rows(make_calc_result(IpVersion::V6, doc, 32), false, en)),
              (Rows{{"Prefix:", "/32"},
                    {"Host Bits:", "96"},
                    {"Scope:", "Global Unicast"},
                    {"/48 subnets:", "65536"},
                    {"/64 subnets:", "4294967296"}}));

    const auto host = make_calc_result(IpVersion::V6, *parse_ipv6("2001:db8::1"), 128);
    EXPECT_EQ(rows(network_detail_rows(host, false, en))[2], (std::pair<std::string, std::string>{"Interface ID:", "::1"}));
    EXPECT_EQ(network_detail_rows(host, false, en)[3].value, "1 addresses");
    // A /128 has three mask rows instead of five, so it shows no /48 or /64 counts.
    EXPECT_EQ(mask_detail_rows(host, false, en).size(), 3u);

    const auto all = make_calc_result(IpVersion::V6, u128{}, 0);
    EXPECT_EQ(network_detail_rows(all, false, en)[2].value, "2^128 addresses");
    EXPECT_EQ(mask_detail_rows(all, false, en)[3].value, "281474976710656");
    // 2^64 = 18446744073709551616 exceeds uint64, yet it is printed exactly.
    EXPECT_EQ(mask_detail_rows(all, false, en)[4].value, "18446744073709551616");
    // At /48 and /64 the matching count is 1, the network itself.
    EXPECT_EQ(mask_detail_rows(make_calc_result(IpVersion::V6, doc, 48), false, en)[3].value, "1");
    EXPECT_EQ(mask_detail_rows(make_calc_result(IpVersion::V6, doc, 64), false, en)[3].value, "1");

    // Totals up to 2^39 = 549,755,813,888 are written out in full; from 2^40 on they are shown as
    // a power.
    EXPECT_EQ(network_detail_rows(make_calc_result(IpVersion::V6, doc, 89), false, en)[2].value,
              "549,755,813,888 addresses");
    EXPECT_EQ(network_detail_rows(make_calc_result(IpVersion::V6, doc, 88), false, en)[2].value, "2^40 addresses");
}

TEST(Details, BinaryGeometry) {
    // The cases fit (width - 28) / 32 held to 14..28, so 28 + 640 gives 20.
    EXPECT_FLOAT_EQ(ipv4_cell_width(0.0f), 14.0f);
    EXPECT_FLOAT_EQ(ipv4_cell_width(10000.0f), 28.0f);
    EXPECT_FLOAT_EQ(ipv4_cell_width(28.0f + 32.0f * 20.0f), 20.0f);
    // IPv6 cells are held to 10..20 in the same way.
    EXPECT_FLOAT_EQ(ipv6_cell_width(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(ipv6_cell_width(10000.0f), 20.0f);
    // The /8 bar ends at the left edge of bit 8's cell.
    EXPECT_FLOAT_EQ(ipv4_bit_offset(20.0f, 8), 8.0f * 20.0f + 4.0f);
    // Each octet completed before the bit adds 4 px; bit 31 follows three octets, so 3 * 4 = 12.
    EXPECT_FLOAT_EQ(ipv4_bit_offset(20.0f, 31), 31.0f * 20.0f + 12.0f);
}

}  // namespace
}  // namespace tessar::app
