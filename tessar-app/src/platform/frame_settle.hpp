// Both runners ask this after every frame whether the picture may still be unsettled, so that
// they draw on instead of sleeping until the next input:
// - input is still queued in Dear ImGui (it spreads a quick burst of key presses over many
//   frames, so typing can end long before the last character has been taken);
// - the picture differs from the frame before: Dear ImGui lays some things out from the previous
//   frame's sizes (a table column fits its widest cell one frame late), so a frame that changed
//   can leave an intermediate picture that only the next frame corrects;
// - a popup is open but not on screen yet (it measures itself hidden first).
// A picture that never stops changing is followed for a bounded number of frames only.
#pragma once

#include <cstdint>
#include <cstring>

#include <imgui.h>
#include <imgui_internal.h>

namespace tessar::platform {

// A hash of everything a frame draws: vertices, indices and the draw commands.
inline std::uint64_t draw_data_fingerprint(const ImDrawData& data) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](std::uint64_t word) {
        hash ^= word;
        hash *= 0x100000001b3ull;
        hash ^= hash >> 29;
    };
    const auto mix_bytes = [&mix](const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        mix(size);
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        mix(tail);
    };
    mix_bytes(&data.DisplaySize, sizeof(data.DisplaySize));
    mix_bytes(&data.FramebufferScale, sizeof(data.FramebufferScale));
    mix(static_cast<std::uint64_t>(data.CmdListsCount));
    for (const ImDrawList* list : data.CmdLists) {
        mix_bytes(list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.size_in_bytes()));
        mix_bytes(list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.size_in_bytes()));
        for (const ImDrawCmd& command : list->CmdBuffer) {
            mix_bytes(&command.ClipRect, sizeof(command.ClipRect));
            // The texture as referred to: its id may not be given before the renderer runs.
            mix(reinterpret_cast<std::uintptr_t>(command.TexRef._TexData));
            mix(static_cast<std::uint64_t>(command.TexRef._TexID));
            mix((static_cast<std::uint64_t>(command.ElemCount) << 32) | command.IdxOffset);
            mix(command.VtxOffset);
        }
    }
    return hash;
}

// Whether an open popup (a menu, a combo's list) is not on screen yet: Dear ImGui keeps a popup
// hidden while it measures itself, and with keyboard navigation a popup opened by the pointer can
// take more than one such frame, each drawing the same picture as the frame before.
inline bool popup_measuring(const ImGuiContext& g) {
    for (const ImGuiPopupData& popup : g.OpenPopupStack) {
        if (popup.Window == nullptr || popup.Window->Hidden || !popup.Window->WasActive) return true;
    }
    return false;
}

class FrameSettle {
public:
    // Frames drawn in a row for a picture that keeps changing without input.
    static constexpr int max_changing_frames = 120;

    // After ImGui::Render, with the frame's draw data: whether another frame should follow at
    // once, input or not.
    bool another_frame_due(const ImDrawData& data) {
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        const bool input_queued = !g.InputEventsQueue.empty();
        const std::uint64_t fingerprint = draw_data_fingerprint(data);
        bool changed = !has_last_ || fingerprint != last_;
        last_ = fingerprint;
        has_last_ = true;
        if (popup_measuring(g)) changed = true;
        changing_frames_ = changed ? changing_frames_ + 1 : 0;
        return input_queued || (changed && changing_frames_ <= max_changing_frames);
    }

    // New input came: a picture that changes because of it is followed anew.
    void note_input() { changing_frames_ = 0; }
    // The fingerprint of the frame last given to another_frame_due.
    std::uint64_t last_fingerprint() const { return last_; }

private:
    std::uint64_t last_ = 0;
    bool has_last_ = false;
    int changing_frames_ = 0;
};

}  // namespace tessar::platform
