// Dear ImGui is built with 32-bit draw indices: one item can need more than 65,536 vertices (a long
// line of combining marks stacks its glyphs in one spot, so nothing of it is clipped), and its
// draw data must still reach every vertex. An error line quotes such a line cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <imgui.h>

#include "model/app.hpp"
#include "model/input_limits.hpp"
#include "support/ui_driver.hpp"

namespace tessar {
namespace {

// The highest vertex that any draw command of the list addresses.
unsigned highest_vertex_reached(const ImDrawList& list) {
    unsigned reach = 0;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        for (unsigned i = cmd.IdxOffset; i < cmd.IdxOffset + cmd.ElemCount; ++i) {
            reach = std::max(reach, static_cast<unsigned>(list.IdxBuffer[static_cast<int>(i)]) + cmd.VtxOffset);
        }
    }
    return reach;
}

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
    EXPECT_EQ(highest_vertex_reached(*list), static_cast<unsigned>(list->VtxBuffer.Size - 1));
}

// "a" and combining acute accents up to the longest line a field takes, pasted as one line into the
// network list of Supernet and of Overlap: the field draws every mark, and the error line quotes
// the line's first 200 characters and "…", one short run.
TEST(DrawIndices, PastedLineOfCombiningMarksDrawsWholeWithAShortErrorLine) {
    std::string marks = "a";
    for (std::size_t i = 1; i < app::max_line_characters; ++i) marks += "\xCC\x81";  // U+0301
    std::string quoted = "a";
    for (int i = 0; i < 199; ++i) quoted += "\xCC\x81";
    quoted += "\xE2\x80\xA6";  // U+2026
    const std::string error =
        "Invalid network '" + quoted + "': IPv4: too few octets (expected 4)";
    const struct {
        app::CalcMode mode;
        std::string pasted;
    } cases[] = {
        {app::CalcMode::Supernet, marks},
        {app::CalcMode::Overlap, "10.0.0.0/8\n" + marks},  // Overlap compares two lines at least
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::calc_mode_name(c.mode));
        app::App app;
        app.selected_mode = c.mode;
        ui_test::UiDriver ui;
        ui.start_app(app);
        ui.clipboard() = c.pasted;
        ui.click("##networks");
        ui.press(ImGuiKey_V, ImGuiMod_Ctrl);
        ui.settle();

        const std::string& text = c.mode == app::CalcMode::Supernet ? app.supernet.text : app.overlap.text;
        ASSERT_EQ(text, c.pasted);
        const std::optional<std::string>& stored =
            c.mode == app::CalcMode::Supernet ? app.supernet.error : app.overlap.error;
        EXPECT_EQ(stored, error);
        EXPECT_TRUE(ui.shows(error)) << "the error line as painted";

        const ImDrawData* data = ImGui::GetDrawData();
        ASSERT_NE(data, nullptr);
        int most = 0;
        for (const ImDrawList* list : data->CmdLists) {
            most = std::max(most, list->VtxBuffer.Size);
            EXPECT_EQ(highest_vertex_reached(*list), static_cast<unsigned>(list->VtxBuffer.Size - 1));
        }
        EXPECT_GT(most, 4 * static_cast<int>(app::max_line_characters)) << "every mark of the field is drawn";
    }
}

}  // namespace
}  // namespace tessar
