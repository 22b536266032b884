// The Export buttons of the four result tables: a native save dialog, then the whole table
// written as CSV or HTML, chosen by the extension of the returned path.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/text_table.hpp"
#include "tessar/core.hpp"

namespace tessar::app {

enum class ExportFormat : std::uint8_t { Csv, Html };

// HTML for "html" and "htm" (exactly, byte for byte), CSV for everything else.
ExportFormat export_format_for(const std::filesystem::path& path);

// The whole document of each table, in either format.
std::string subnet_table_document(ExportFormat format, const TextTable& texts,
                                  std::span<const Network> blocks, bool ipv4);
std::string vlsm_allocations_document(ExportFormat format, const TextTable& texts,
                                      const VlsmResult& result);
std::string summary_routes_document(ExportFormat format, const TextTable& texts,
                                    const SummaryResult& result);
std::string overlap_results_document(ExportFormat format, const TextTable& texts,
                                     std::span<const OverlapRecord> records);

std::string html_escape(std::string_view text);
void html_style_block(std::string& document);

// What a click on Export came to: the chosen path and whether the whole document was written
// to it (a pipe, a device, a folder, no permission or a full disk leave it unwritten).
struct ExportOutcome {
    std::filesystem::path path;
    bool written = false;
};

// The buttons: each draws "Export" at the cursor and, when it is clicked, asks for a path and
// writes the file. Nothing when the button was not clicked or the dialog was cancelled.
std::optional<ExportOutcome> export_subnet_table(const TextTable& texts, std::span<const Network> blocks,
                                                 bool ipv4);
std::optional<ExportOutcome> export_vlsm_allocations(const TextTable& texts, const VlsmResult& result);
std::optional<ExportOutcome> export_summary_routes(const TextTable& texts, const SummaryResult& result);
std::optional<ExportOutcome> export_overlap_results(const TextTable& texts,
                                                    std::span<const OverlapRecord> records);

}  // namespace tessar::app
