// A card's header row: a title on the left and one action (a button) at the right end, both
// centred on the row's height.
#pragma once

#include <string_view>

#include <imgui.h>

#include "views/theme.hpp"

namespace tessar::app {

struct HeaderRow {
    ImVec2 top;
    float width = 0.0f;
    float height = 0.0f;
    ImGuiID size_key = 0;
};

// Draws the title and leaves the cursor where the action goes. The action's place comes from its
// size in the previous frame, so a new card settles in its first (hidden) frame.
HeaderRow begin_header_row(const char* id, std::string_view title, float title_size, Rgba colour);
// Remembers the action's size and moves the cursor below the row.
void end_header_row(const HeaderRow& row);

template <typename Action>
void header_row(const char* id, std::string_view title, float title_size, Rgba colour, Action&& action) {
    const HeaderRow row = begin_header_row(id, title, title_size, colour);
    action();
    end_header_row(row);
}

}  // namespace tessar::app
