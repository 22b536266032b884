// The Load File button of the Supernet and Overlap input cards.
#pragma once

#include <string>

#include "model/text_table.hpp"

namespace tessar::app {

// Draws "📂 Load File…" at the cursor; a chosen, readable UTF-8 file replaces `text`.
void load_file_button(const TextTable& texts, std::string& text);

}  // namespace tessar::app
