// The Export buttons of the four result tables: a native save dialog, then the whole table
// written as CSV or HTML, chosen by the extension of the returned path (model/export.hpp).
#pragma once

#include <span>

#include "model/text_table.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

// Each draws "Export" at the cursor and, when it is clicked, asks for a path and writes the file;
// when that fails (a pipe, a device, a folder, no permission or a full disk), the error message
// box says so (text slot export_failed). Nothing happens when the button was not clicked or the
// dialog was cancelled.
void export_subnet_table(const TextTable& texts, std::span<const Network> blocks, bool ipv4);
void export_vlsm_allocations(const TextTable& texts, const VlsmResult& result);
void export_summary_routes(const TextTable& texts, const SummaryResult& result);
// The records are written to the file as they are made.
void export_overlap_results(const TextTable& texts, const OverlapPairs& records);

}  // namespace tessar::app
