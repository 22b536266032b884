// The recompute every mode shares: an input too large for memory leaves that mode with its error
// and nothing else changed.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/app.hpp"
#include "model/languages.hpp"
#include "model/recompute.hpp"

namespace tessar::app {
namespace {

TEST(RecomputeOnChange, FailedAllocationLeavesOnlyThatModeWithoutAResult) {
    const TextTable& german = text_table(UiLanguage::German);
    App app;
    app.vlsm.address_text = "10.0.0.0";
    app.vlsm.prefix_text = "24";
    app.vlsm.requirements = {RequirementRow{"Office", "50"}};
    app.supernet.text = "10.0.0.0/24\n10.0.1.0/24";
    app.overlap.text = "10.0.0.0/8\n10.1.0.0/16";
    // Each mode is computed successfully first, so that the later checks can show that a failing
    // VLSM compute leaves the other two modes untouched.
    ASSERT_TRUE(recompute_vlsm(app.vlsm, german) && app.vlsm.result);
    ASSERT_TRUE(recompute_supernet(app.supernet, german) && app.supernet.result);
    ASSERT_TRUE(recompute_overlap(app.overlap, german) && app.overlap.pairs.size() == 1);
    // The snapshots are taken only after the successful computes, so they hold real results and
    // keys to compare against.
    const SupernetState supernet_before = app.supernet;
    const std::string overlap_key_before = app.overlap.key;

    // The compute fails as an allocation does, and as a container asked past its largest size.
    using Outcome = std::expected<std::optional<VlsmResult>, std::string>;
    const std::function<Outcome()> failures[] = {
        []() -> Outcome { throw std::bad_alloc(); },
        []() -> Outcome {
            std::vector<Network> networks;
            networks.reserve(networks.max_size() + 1);
            return std::nullopt;
        },
    };
    int round = 0;
    for (const auto& fail : failures) {
        SCOPED_TRACE(round);
        // Each round uses a new key ("typed 0", then "typed 1"), so recompute_on_change sees a
        // change and calls the failing compute instead of skipping it.
        const std::string key = "typed " + std::to_string(round++);
        EXPECT_TRUE(recompute_on_change(app.vlsm.key, key, app.vlsm.result, app.vlsm.error, german, fail));
        EXPECT_FALSE(app.vlsm.result.has_value());
        EXPECT_EQ(app.vlsm.error, std::string(german[err_out_of_memory]));
        // The new key is stored even though the compute failed, which is why the next call with
        // the same key returns false without running `fail` again.
        EXPECT_EQ(app.vlsm.key, key) << "not tried again in every frame";
        EXPECT_FALSE(recompute_on_change(app.vlsm.key, key, app.vlsm.result, app.vlsm.error, german, fail));

        EXPECT_EQ(app.supernet.result, supernet_before.result);
        EXPECT_EQ(app.supernet.key, supernet_before.key);
        EXPECT_EQ(app.overlap.pairs.size(), 1u);
        EXPECT_EQ(app.overlap.key, overlap_key_before);
    }

    // The next edit computes as ever.
    app.vlsm.requirements.front().hosts_text = "20";
    // Changing the hosts text gives a new key, so this compute runs again and replaces the
    // out-of-memory error left by both rounds.
    EXPECT_TRUE(recompute_vlsm(app.vlsm, german));
    EXPECT_TRUE(app.vlsm.result.has_value());
    EXPECT_FALSE(app.vlsm.error.has_value());
}

}  // namespace
}  // namespace tessar::app
