// Dear ImGui is built with IMGUI_ENABLE_TEST_ENGINE so that the headless test driver can see every
// item. The program has no driver: these hooks do nothing, and ImGui calls them only while
// ImGuiContext::TestEngineHookItems is set, which the program never does.
#include <imgui.h>
#include <imgui_internal.h>

void ImGuiTestEngineHook_ItemAdd(ImGuiContext*, ImGuiID, const ImRect&, const ImGuiLastItemData*) {}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext*, ImGuiID, const char*, ImGuiItemStatusFlags) {}

void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}

const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID) { return nullptr; }
