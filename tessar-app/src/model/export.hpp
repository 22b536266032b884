// The documents the Export buttons write: each result table whole, as CSV or HTML, chosen by the
// extension of the path the save dialog returned (views/export_buttons.hpp draws the buttons).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_file.hpp"
#include "model/text_table.hpp"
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
std::string overlap_results_document(ExportFormat format, const TextTable& texts, const OverlapPairs& records);
// The same document handed to `sink` in pieces while its rows are made (n networks make
// n(n - 1)/2 rows, far more than memory holds); the rows stop once the sink has failed.
void write_overlap_results_document(ExportFormat format, const TextTable& texts, const OverlapPairs& records,
                                    const TextSink& sink);

// The message of an export that could not be written: the slot export_failed naming the path.
std::string export_failed_text(const TextTable& texts, const std::filesystem::path& path);

std::string html_escape(std::string_view text);
void html_style_block(std::string& document);

}  // namespace tessar::app
