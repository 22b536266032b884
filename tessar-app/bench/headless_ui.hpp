// A Dear ImGui context for benchmarking whole frames (NewFrame to Render) headless: no window and
// no GPU. The font atlas is built by Dear ImGui as usual; the textures it asks for are simply
// marked as uploaded.
#pragma once

#include <imgui.h>

#include "views/theme.hpp"

namespace tessar::app {

class HeadlessUi {
public:
    HeadlessUi() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1000.0f, 900.0f);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        setup_fonts();
        setup_text_styles();
        apply_theme(true);
    }
    ~HeadlessUi() { ImGui::DestroyContext(context_); }
    HeadlessUi(const HeadlessUi&) = delete;
    HeadlessUi& operator=(const HeadlessUi&) = delete;

    void move_mouse(ImVec2 pos) { ImGui::GetIO().AddMousePosEvent(pos.x, pos.y); }

    // One frame of `body` in a window that fills the display.
    template <typename Body>
    void frame(Body&& body) {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        ImGui::End();
        ImGui::Render();
        accept_textures();
    }

private:
    // What a renderer does with the atlas requests, minus the upload.
    static void accept_textures() {
        for (ImTextureData* tex : ImGui::GetPlatformIO().Textures) {
            if (tex->Status == ImTextureStatus_WantCreate || tex->Status == ImTextureStatus_WantUpdates) {
                tex->SetTexID(static_cast<ImTextureID>(1));
                tex->SetStatus(ImTextureStatus_OK);
            } else if (tex->Status == ImTextureStatus_WantDestroy && tex->UnusedFrames > 0) {
                tex->SetTexID(ImTextureID_Invalid);
                tex->SetStatus(ImTextureStatus_Destroyed);
            }
        }
    }

    ImGuiContext* context_;
};

}  // namespace tessar::app
