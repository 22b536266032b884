#include "views/vlsm_panel.hpp"

#include <cfloat>

#include <imgui.h>
#include <misc/cpp/imgui_stdlib.h>

#include "views/calculator_view.hpp"
#include "model/languages.hpp"
#include "views/ui.hpp"
#include "model/export.hpp"
#include "tessar/text.hpp"
#include "views/header_row.hpp"
#include "views/result_tables.hpp"
#include "views/subnet_map.hpp"

namespace tessar::app {

namespace {

constexpr float row_text_size = 12.0f;
// The remove button is smaller than the theme's buttons, to sit in a row of fields.
constexpr ImVec2 remove_button_padding{4.0f, 2.0f};

void compute(const std::string& address_text, const std::string& prefix_text,
             const std::vector<RequirementRow>& rows, std::optional<VlsmResult>& result,
             std::optional<std::string>& error, const TextTable& texts) {
    if (trim_whitespace(address_text).empty() || trim_whitespace(prefix_text).empty()) return;
    const std::expected<Network, ParseError> parent = parse_vlsm_parent(address_text, prefix_text);
    if (!parent) {
        error = fill_placeholders(texts[err_invalid_parent_network],
                                  parse_error_text(parent.error(), texts));
        return;
    }

    std::vector<VlsmRequirement> requirements;
    requirements.reserve(rows.size());
    for (const RequirementRow& row : rows) {
        const std::string_view name = trim_whitespace(row.name_text);
        const std::string_view hosts = trim_whitespace(row.hosts_text);
        if (name.empty() || hosts.empty()) continue;  // an unfinished row is not an error
        const std::optional<std::uint32_t> count = parse_decimal_u32(hosts);
        if (!count) {
            error = fill_placeholders(texts[err_invalid_requirement_hosts], name, hosts);
            return;
        }
        requirements.push_back(VlsmRequirement{std::string(name), *count});
    }
    if (requirements.empty()) return;

    auto allocated = allocate_vlsm(*parent, requirements);
    if (allocated) {
        result = std::move(*allocated);
    } else {
        error = fill_placeholders(texts[err_vlsm], vlsm_error_text(texts, allocated.error()));
    }
}

}  // namespace

std::string vlsm_error_text(const TextTable& texts, const VlsmError& error) {
    switch (error.kind) {
        case VlsmError::ExceedsCapacity: return std::string(texts[verr_exceeds_capacity]);
        case VlsmError::CannotFit: return fill_placeholders(texts[verr_cannot_fit], error.name);
        case VlsmError::Ipv6NotSupported: return std::string(texts[verr_ipv4_only]);
        case VlsmError::Parse: return parse_error_text(error.parse, texts);
    }
    return std::string(texts[verr_exceeds_capacity]);
}

std::string vlsm_key_of(const std::string& address_text, const std::string& prefix_text,
                        const std::vector<RequirementRow>& rows) {
    std::size_t length = address_text.size() + 1 + prefix_text.size();
    for (const RequirementRow& row : rows) length += 2 + row.name_text.size() + row.hosts_text.size();
    std::string key;
    key.reserve(length);
    key += address_text;
    key += '|';
    key += prefix_text;
    for (const RequirementRow& row : rows) {
        key += '|';
        key += row.name_text;
        key += ':';
        key += row.hosts_text;
    }
    return key;
}

std::expected<Network, ParseError> parse_vlsm_parent(std::string_view address_text,
                                                     std::string_view prefix_text) {
    const std::string_view address = trim_whitespace(address_text);
    const std::string_view prefix = trim_whitespace(prefix_text);
    std::string joined;
    joined.reserve(address.size() + 1 + prefix.size());
    joined += address;
    joined += '/';
    joined += prefix;
    return parse_network(joined);
}

bool recompute_vlsm(const std::string& address_text, const std::string& prefix_text,
                    const std::vector<RequirementRow>& rows, std::optional<VlsmResult>& result,
                    std::optional<std::string>& error, std::string& key, const TextTable& texts) {
    std::string built = vlsm_key_of(address_text, prefix_text, rows);
    if (built == key) return false;
    key = std::move(built);
    result.reset();
    error.reset();
    compute(address_text, prefix_text, rows, result, error, texts);
    return true;
}

std::vector<Network> vlsm_map_blocks(const VlsmResult& result) {
    std::vector<Network> blocks;
    blocks.reserve(result.allocations.size() + result.free_blocks.size());
    for (const VlsmAllocation& allocation : result.allocations) blocks.push_back(allocation.network);
    blocks.insert(blocks.end(), result.free_blocks.begin(), result.free_blocks.end());
    return blocks;
}

void parent_network_row(const Palette& palette, std::string& address_text, std::string& prefix_text,
                        const TextTable& texts) {
    ImGui::AlignTextToFramePadding();
    label(texts[label_parent_network], row_text_size, palette.label_text);
    ImGui::SameLine();
    monospace_field("##vlsm_address", address_text, 180.0f, "192.168.1.0");
    ImGui::SameLine();
    label("/", text_body, palette.label_text);
    ImGui::SameLine();
    monospace_field("##vlsm_prefix", prefix_text, 40.0f, "24");
}

void requirement_row(const Palette& palette, RequirementRow& row, std::size_t index,
                     std::optional<std::size_t>& removal, const TextTable& texts) {
    // The ids carry the position, so the rows after a removed one take over its ids.
    const std::string number = std::to_string(index + 1);
    ImGui::AlignTextToFramePadding();
    label(number + ".", row_text_size, palette.label_text);
    ImGui::SameLine();
    text_field(("##name_" + number).c_str(), row.name_text, 140.0f, texts[subnet_name], FontFamily::Proportional,
               row_text_size);
    ImGui::SameLine();
    label(texts[label_hosts], row_text_size, palette.label_text);
    ImGui::SameLine();
    monospace_field(("##hosts_" + number).c_str(), row.hosts_text, 60.0f, "50");
    ImGui::SameLine();

    ImGui::PushFont(font(FontFamily::Proportional), row_text_size);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, remove_button_padding);
    const bool clicked = ImGui::Button(("×##remove_" + number).c_str());
    ImGui::PopStyleVar();
    ImGui::PopFont();
    if (ImGui::BeginItemTooltip()) {
        plain_label(texts[remove]);
        ImGui::EndTooltip();
    }
    if (clicked) removal = index;
}

void vlsm_input_card(const Palette& palette, std::string& address_text, std::string& prefix_text,
                     std::vector<RequirementRow>& requirements, const TextTable& texts) {
    begin_card("vlsm_input", palette);
    card_title(texts[vlsm_calculator], palette);
    parent_network_row(palette, address_text, prefix_text, texts);
    vspace(8.0f);
    card_heading(texts[TextSlot::requirements], palette);

    // Removal waits until every row is drawn, so no row is skipped or drawn twice this frame.
    std::optional<std::size_t> removal;
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        requirement_row(palette, requirements[i], i, removal, texts);
    }
    if (removal && *removal < requirements.size()) {
        requirements.erase(requirements.begin() + static_cast<std::ptrdiff_t>(*removal));
    }

    vspace(4.0f);
    if (button(texts[add_requirement])) requirements.emplace_back();
    end_card();
}

void allocations_card(const Palette& palette, const VlsmResult& result, const TextTable& texts) {
    begin_card("vlsm_allocations", palette);
    header_row("header", texts[allocations], text_body, palette.heading_text,
               [&] { export_vlsm_allocations(texts, result); });
    vspace(4.0f);
    allocations_table(texts, palette, result);
    end_card();
}

void free_space_card(const Palette& palette, const VlsmResult& result, const TextTable& texts) {
    begin_card("vlsm_free_space", palette);
    card_heading(texts[free_space], palette);
    for (const Network& block : result.free_blocks) {
        label(fill_placeholders(texts[free_block_addresses], network_to_string(block),
                                route_total_addresses(block)),
              row_text_size, palette.value_text, FontFamily::Monospace);
    }
    end_card();
}

void show_vlsm_panel(const Palette& palette, std::string& address_text, std::string& prefix_text,
                     std::vector<RequirementRow>& requirements, std::optional<VlsmResult>& result,
                     std::optional<std::string>& error, std::string& key, const TextTable& texts) {
    // The input card first: this frame's edits reach the recompute below.
    vlsm_input_card(palette, address_text, prefix_text, requirements, texts);
    recompute_vlsm(address_text, prefix_text, requirements, result, error, key, texts);
    vspace(8.0f);

    if (error) {
        calc_error_label(*error, palette);
        vspace(4.0f);
    }
    if (!result) return;

    allocations_card(palette, *result, texts);
    if (!result->free_blocks.empty()) {
        vspace(8.0f);
        free_space_card(palette, *result, texts);
    }
    vspace(8.0f);
    const std::expected<Network, ParseError> parent = parse_vlsm_parent(address_text, prefix_text);
    if (!parent) return;
    const std::vector<Network> blocks = vlsm_map_blocks(*result);
    if (blocks.empty()) return;
    // Read-only here: the selection lives for this frame only and the edit asked for is dropped.
    std::optional<std::size_t> selection;
    (void)subnet_map_card(palette, *parent, blocks, selection, texts);
}

}  // namespace tessar::app
