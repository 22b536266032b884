#include "views/header_row.hpp"

#include <algorithm>
#include <cmath>

#include <imgui_internal.h>

#include "views/ui.hpp"

namespace tessar::app {

HeaderRow begin_header_row(const char* id, std::string_view title, float title_size, Rgba colour) {
    HeaderRow row;
    row.top = ImGui::GetCursorScreenPos();
    row.width = std::max(ImGui::GetContentRegionAvail().x, 0.0f);
    row.size_key = ImGui::GetID(id);
    ImGuiStorage* storage = ImGui::GetStateStorage();
    const ImVec2 action(storage->GetFloat(row.size_key, 0.0f),
                        storage->GetFloat(ImGui::GetIDWithSeed("height", nullptr, row.size_key), 0.0f));
    // One line of text is as high as its font size.
    row.height = std::max(title_size, action.y);

    ImGui::SetCursorScreenPos(ImVec2(row.top.x, row.top.y + std::floor((row.height - title_size) * 0.5f)));
    label(title, title_size, colour);
    ImGui::SetCursorScreenPos(ImVec2(row.top.x + std::max(0.0f, row.width - action.x),
                                     row.top.y + std::floor((row.height - action.y) * 0.5f)));
    ImGui::BeginGroup();
    return row;
}

void end_header_row(const HeaderRow& row) {
    ImGui::EndGroup();
    const ImVec2 action = ImGui::GetItemRectSize();
    ImGuiStorage* storage = ImGui::GetStateStorage();
    storage->SetFloat(row.size_key, action.x);
    storage->SetFloat(ImGui::GetIDWithSeed("height", nullptr, row.size_key), action.y);
    // Lay the row out as one item, so the next item starts below its taller part.
    ImGui::SetCursorScreenPos(row.top);
    ImGui::Dummy(ImVec2(row.width, std::max(row.height, action.y)));
}

}  // namespace tessar::app
