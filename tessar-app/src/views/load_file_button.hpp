// The Load File button of the Supernet and Overlap input cards.
#pragma once

#include <cstdint>
#include <string>

#include "model/text_table.hpp"

namespace tessar::app {

enum class LoadOutcome : std::uint8_t {
    Nothing,  // not clicked, cancelled, or a file that cannot be read or is not UTF-8
    Loaded,   // the file replaced the text
    Refused,  // the file is past the field limits; the text stays as it was
};

// Draws "📂 Load File…" at the cursor; a chosen, readable UTF-8 file within the field limits
// replaces `text`.
LoadOutcome load_file_button(const TextTable& texts, std::string& text);

}  // namespace tessar::app
