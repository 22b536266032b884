// A headless Dear ImGui session for the UI tests: no window and no GPU. It runs frames of a body
// (usually the whole App frame), records every item ImGui submits through the test-engine hooks,
// reads the painted texts and fills back out of the frame's draw data, and feeds mouse, keyboard
// and text input through ImGuiIO, so that a test clicks what a person would see.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "model/app.hpp"
#include "platform/runner.hpp"
#include "views/frame.hpp"
#include "views/tab_focus_hold.hpp"

namespace tessar::ui_test {

// Failures of the driver itself (an item that is not on screen, ...) are thrown: GoogleTest reports
// the message and ends the test.
struct UiError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One item as ImGui registered it in a frame.
struct UiItem {
    ImGuiID id = 0;
    std::string label;   // as submitted, "##..." included; a window's item carries its name
    std::string window;  // name of the window the item was submitted in
    ImGuiID seed = 0;    // the top of the ID stack at submission
    ImRect rect;
    ImRect clip;         // the window's clipping rectangle at submission
    ImGuiItemFlags item_flags = 0;
    ImGuiItemStatusFlags status = 0;
    bool hidden = false;  // its window is not shown this frame (a new popup measuring itself)

    // The label a person reads: the part before "##".
    std::string_view shown_label() const;
    // Whether the item goes by `label`: its shown or whole label, or, for an item that reported
    // no label (a combo box), an id made from `label` where the item was submitted.
    bool answers_to(std::string_view label) const;
    bool visible() const;
    bool disabled() const { return (item_flags & ImGuiItemFlags_Disabled) != 0; }
    // The centre of the visible part.
    ImVec2 centre() const;
};

// A run of glyphs painted on one line in one font size and colour, read back from the draw data.
struct UiText {
    std::string text;
    ImRect rect;  // from the pen's start to its end, one line high
    ImU32 colour = 0;
    float size = 0.0f;
    std::string window;  // owner of the draw list
};

// Stands in for the window shell: records what the App asks of it.
class FakeRunner final : public platform::RunnerContext {
public:
    void request_inner_size(float width, float height) override {
        inner_size_requests.push_back(ImVec2(width, height));
    }
    void request_repaint() override { ++repaint_requests; }
    float max_inner_height() const override { return max_height; }

    std::vector<ImVec2> inner_size_requests;
    int repaint_requests = 0;
    // What the work area of the window's monitor leaves for the inner height.
    float max_height = std::numeric_limits<float>::infinity();
};

class UiDriver {
public:
    // A fresh ImGui context (made current) with the program's fonts and text styles, a fixed frame
    // time of 1/60 s, no ini file and an in-memory clipboard. Sizes are logical pixels.
    explicit UiDriver(ImVec2 display_size = ImVec2(800.0f, 600.0f));
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // --- frames -------------------------------------------------------------------------------
    // Runs one frame of `body` and remembers it: the input helpers below run frames of it. After
    // each frame the display takes the inner size the body last asked the runner for, as a window
    // would.
    void frame(std::function<void()> body);
    // Runs `n` frames of the remembered body.
    void frames(int n = 1);
    // One frame of the whole App, as the program draws it: its input passes the hold of the
    // keys typed after a Tab, as the program's does (frames of other bodies get none).
    void run_app_frame(app::App& app);
    // Runs frames until two in a row lay out the same items in the same places (at most
    // `max_frames`): a new card or popup measures itself in its first frame.
    void settle(int max_frames = 10);
    // run_app_frame, then settle: the App as a person first sees it.
    void start_app(app::App& app);

    // --- what the last frame showed -------------------------------------------------------------
    const std::vector<UiItem>& items() const { return items_; }
    // The first visible item that answers to `label`.
    const UiItem* find(std::string_view label) const;
    // Every item, visible or not, that answers to `label`, in submission order.
    std::vector<const UiItem*> find_all(std::string_view label) const;
    const UiItem* find_id(ImGuiID id) const;
    // As find, among the items of the child window made with the id `window` (BeginChild's str_id)
    // or of the top-level window of that name.
    const UiItem* find_in(std::string_view window, std::string_view label) const;
    // As find, but an item that is not there is an error.
    const UiItem& item(std::string_view label) const;

    const std::vector<UiText>& texts() const { return texts_; }
    // The first painted run that reads exactly `text`.
    const UiText* find_text(std::string_view text) const;
    const UiText& text(std::string_view text) const;
    // The nearest run painted right of the run reading `label`, on the same line: a row's value.
    const UiText* text_after(std::string_view label) const;
    // Whether some painted run reads exactly `text`.
    bool shows(std::string_view text) const { return find_text(text) != nullptr; }

    // The colour last painted at `p` by a plain fill or stroke (text excluded), if any.
    std::optional<ImU32> colour_at(ImVec2 p) const;

    // A listing of the last frame's items and texts, for failure messages.
    std::string describe() const;

    // --- input --------------------------------------------------------------------------------
    // A target is an item's label, else a painted text; the point is its visible centre. When the
    // last frame does not show it, a few more frames are run (a new popup or card appears a frame
    // after it is opened) before that is an error.
    ImVec2 locate(std::string_view target);

    void move_to(ImVec2 p);  // then one frame
    void click_at(ImVec2 p, ImGuiMouseButton button = ImGuiMouseButton_Left);
    void double_click_at(ImVec2 p);
    // Each ends with the frame in which the (last) button release happened.
    void click(std::string_view target) { click_at(locate(target)); }
    void right_click(std::string_view target) { click_at(locate(target), ImGuiMouseButton_Right); }
    void double_click(std::string_view target) { double_click_at(locate(target)); }
    void hover(std::string_view target) { move_to(locate(target)); }

    // Clicks the field, selects all its text and types `text` over it.
    void type_text(std::string_view field, std::string_view text);
    // Types into whatever has the keyboard focus.
    void type_chars(std::string_view text);
    // Presses and releases `key` with the modifiers of `mods` (ImGuiMod_Ctrl, ...) held: the
    // press in one frame, the release in the next.
    void press(ImGuiKey key, ImGuiKeyChord mods = 0);
    // Queues what a keyboard sends, running no frame, so that a test can give many keys before
    // the next frame: a key's press and release, and the keystrokes of a text (each key down,
    // its character, key up; ASCII letters, digits, the space and the full stop have their keys).
    void queue_key(ImGuiKey key);
    void queue_typing(std::string_view text);

    // --- the surroundings -----------------------------------------------------------------------
    std::string& clipboard() { return clipboard_; }
    FakeRunner& runner() { return runner_; }
    // Run in every frame just before and just after ImGui::NewFrame, where a runner feeds input.
    std::function<void()> before_new_frame;
    std::function<void()> after_new_frame;
    ImGuiContext* context() const { return context_; }
    int frame_count() const { return frame_count_; }

private:
    friend void ::ImGuiTestEngineHook_ItemAdd(ImGuiContext*, ImGuiID, const ImRect&,
                                              const ImGuiLastItemData*);
    friend void ::ImGuiTestEngineHook_ItemInfo(ImGuiContext*, ImGuiID, const char*,
                                               ImGuiItemStatusFlags);
    friend const char* ::ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID);
    friend struct ClipboardHooks;

    void read_draw_data();

    // A plain triangle of one colour, for colour_at.
    struct Paint {
        ImVec2 a, b, c;
        ImRect clip;
        ImU32 colour;
    };

    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_context_ = nullptr;
    ImVec2 display_size_;
    std::function<void()> body_;
    FakeRunner runner_;
    std::string clipboard_;
    std::vector<UiItem> recording_;  // the frame being run
    std::unordered_map<ImGuiID, std::size_t> recording_index_;
    std::vector<UiItem> items_;      // the last frame
    std::vector<UiText> texts_;
    std::vector<Paint> paints_;
    std::size_t applied_size_requests_ = 0;
    int frame_count_ = 0;
    bool app_frames_ = false;
    app::TabFocusHold tab_hold_;
};

}  // namespace tessar::ui_test
