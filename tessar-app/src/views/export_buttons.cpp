#include "views/export_buttons.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <imgui.h>

#include "model/export.hpp"
#include "model/text_file.hpp"
#include "platform/platform.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

// The flow every Export button shares: button, save dialog, document for the chosen name,
// one whole write. Cancelling and write failures end it silently.
template <typename Build>
void export_on_click(const char* id, const TextTable& texts, Build&& build) {
    ImGui::PushID(id);
    const bool clicked = button(texts[export_]);
    ImGui::PopID();
    if (!clicked) return;

    const std::array<platform::FileFilter, 2> filters = {{
        {std::string(texts[filter_csv_files]), {"csv"}},
        {std::string(texts[filter_html_files]), {"html"}},
    }};
    const std::optional<std::filesystem::path> path =
        platform::save_file_dialog(filters, "export.csv", "csv");
    if (!path) return;
    (void)write_file_replacing(*path, build(export_format_for(*path)));
}

}  // namespace

void export_subnet_table(const TextTable& texts, std::span<const Network> blocks, bool ipv4) {
    export_on_click("export_subnet_table", texts, [&](ExportFormat format) {
        return subnet_table_document(format, texts, blocks, ipv4);
    });
}

void export_vlsm_allocations(const TextTable& texts, const VlsmResult& result) {
    export_on_click("export_vlsm_allocations", texts, [&](ExportFormat format) {
        return vlsm_allocations_document(format, texts, result);
    });
}

void export_summary_routes(const TextTable& texts, const SummaryResult& result) {
    export_on_click("export_summary_routes", texts, [&](ExportFormat format) {
        return summary_routes_document(format, texts, result);
    });
}

void export_overlap_results(const TextTable& texts, std::span<const OverlapRecord> records) {
    export_on_click("export_overlap_results", texts, [&](ExportFormat format) {
        return overlap_results_document(format, texts, records);
    });
}

}  // namespace tessar::app
