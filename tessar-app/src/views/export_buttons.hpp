// The Export buttons of the four result tables: a native save dialog, then the whole table
// written as CSV or HTML, chosen by the extension of the returned path (model/export.hpp).
#pragma once

#include <span>

#include "model/text_table.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// Each draws "Export" at the cursor and, when it is clicked, asks for a path and writes the file.
void export_subnet_table(const TextTable& texts, std::span<const Network> blocks, bool ipv4);
void export_vlsm_allocations(const TextTable& texts, const VlsmResult& result);
void export_summary_routes(const TextTable& texts, const SummaryResult& result);
void export_overlap_results(const TextTable& texts, std::span<const OverlapRecord> records);

}  // namespace tessar::app
