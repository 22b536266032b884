/*
 * Draws the Subnet Enumeration card: a label, then the split prefix field, which edits the
 * caller's string in place. The subnet count follows on the same line only when enumeration_count
 * gives a value for that text.
 */
#include "views/enumeration_card.hpp"

#include <imgui.h>

#include "model/calculator.hpp"
#include "model/languages.hpp"
#include "views/fields.hpp"
#include "views/ui.hpp"

namespace tessar::app {

void enumeration_card(const Palette& palette, const Network& network, std::string& split_prefix_text,
                      const TextTable& texts) {
    begin_card("enumeration_card", palette);
    card_title(texts[subnet_enumeration], palette);
    ImGui::AlignTextToFramePadding();
    label(texts[split_into], text_label, palette.label_text);
    ImGui::SameLine();
    monospace_field("##split", split_prefix_text, 40.0f, {});
    if (const auto count = enumeration_count(network, split_prefix_text)) {
        ImGui::SameLine();
        label(fill_placeholders(texts[subnet_count], std::to_string(*count)), text_label, palette.label_text);
    }
    end_card();
}

}  // namespace tessar::app
