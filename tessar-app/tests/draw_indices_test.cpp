// Dear ImGui is built with 32-bit draw indices: one item can need more than 65,536 vertices (a long
// line of combining marks stacks its glyphs in one spot, so nothing of it is clipped), and its
// draw data must still reach every vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "support/ui_driver.hpp"

namespace tessar {
namespace {

TEST(DrawIndices, OneShapeOfMoreThan65536VerticesIsIndexedWhole) {
    // A filled, anti-aliased convex shape takes two vertices per point, all in one reservation.
    std::vector<ImVec2> points(40'000);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(points.size());
        points[i] = ImVec2(300.0f + 200.0f * std::cos(angle), 300.0f + 200.0f * std::sin(angle));
    }
    ui_test::UiDriver ui;
    ui.frame([&] {
        ImGui::Begin("host");
        ImGui::GetWindowDrawList()->AddConvexPolyFilled(points.data(), static_cast<int>(points.size()),
                                                         IM_COL32_WHITE);
        ImGui::End();
    });
    ui.frames(2);  // a new window is measured in its first frame and drawn from the next

    const ImDrawData* data = ImGui::GetDrawData();
    ASSERT_NE(data, nullptr);
    const ImDrawList* list = nullptr;
    for (const ImDrawList* candidate : data->CmdLists) {
        if (candidate->VtxBuffer.Size > 2 * static_cast<int>(points.size()) - 1) list = candidate;
    }
    ASSERT_NE(list, nullptr);
    unsigned reach = 0;  // the highest vertex any draw command addresses
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
        for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i) {
            reach = std::max(reach, static_cast<unsigned>(list->IdxBuffer[static_cast<int>(i)]) + cmd.VtxOffset);
        }
    }
    EXPECT_EQ(reach, static_cast<unsigned>(list->VtxBuffer.Size - 1));
}

}  // namespace
}  // namespace tessar
