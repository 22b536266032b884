#include "views/export_buttons.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <imgui.h>

#include "model/app.hpp"
#include "model/export.hpp"
#include "model/text_file.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/message_box.hpp"
#include "views/ui.hpp"

namespace tessar::app {

namespace {

// The flow every Export button shares: button, save dialog, the document for the chosen name
// written (`write` hands it to a sink, whole or in pieces). A write that failed is shown in the
// error message box, naming the path; a successful one shows nothing.
template <typename Write>
void export_on_click(const char* id, const TextTable& texts, Write&& write) {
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
    const ExportFormat format = export_format_for(*path);
    const bool written = write_file_replacing(*path, [&](const TextSink& sink) { write(format, sink); });
    if (!written) platform::show_error_message(app_name, export_failed_text(texts, *path));
}

}  // namespace

void export_subnet_table(const TextTable& texts, std::span<const Network> blocks,
                                                 bool ipv4) {
    export_on_click("export_subnet_table", texts, [&](ExportFormat format, const TextSink& sink) {
        sink(subnet_table_document(format, texts, blocks, ipv4));
    });
}

void export_vlsm_allocations(const TextTable& texts, const VlsmResult& result) {
    export_on_click("export_vlsm_allocations", texts, [&](ExportFormat format, const TextSink& sink) {
        sink(vlsm_allocations_document(format, texts, result));
    });
}

void export_summary_routes(const TextTable& texts, const SummaryResult& result) {
    export_on_click("export_summary_routes", texts, [&](ExportFormat format, const TextSink& sink) {
        sink(summary_routes_document(format, texts, result));
    });
}

void export_overlap_results(const TextTable& texts, const OverlapPairs& records) {
    export_on_click("export_overlap_results", texts, [&](ExportFormat format, const TextSink& sink) {
        write_overlap_results_document(format, texts, records, sink);
    });
}

}  // namespace tessar::app
