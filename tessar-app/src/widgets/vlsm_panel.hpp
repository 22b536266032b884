// The VLSM mode: a parent network and named host requirements, allocated as subnets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/theme.hpp"

namespace tessar::app {

std::string vlsm_error_text(const TextTable& texts, const VlsmError& error);
// The recompute key, e.g. "10.0.0.0|24|Office:50|Lab:10".
std::string vlsm_key_of(const std::string& address_text, const std::string& prefix_text,
                        const std::vector<RequirementRow>& rows);
// Recomputes when the key changed; true when it did.
bool recompute_vlsm(const std::string& address_text, const std::string& prefix_text,
                    const std::vector<RequirementRow>& rows, std::optional<VlsmResult>& result,
                    std::optional<std::string>& error, std::string& key, const TextTable& texts);

void show_vlsm_panel(const Palette& palette, std::string& address_text, std::string& prefix_text,
                     std::vector<RequirementRow>& requirements, std::optional<VlsmResult>& result,
                     std::optional<std::string>& error, std::string& key, const TextTable& texts);

}  // namespace tessar::app
