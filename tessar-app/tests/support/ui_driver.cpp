/*
 * Drives a headless ImGui context for the tests. Each frame runs a body (either a given callback
 * or the app's update_frame), renders, marks texture requests as done, and reads back what was
 * drawn. During a frame, ImGui's test-engine hooks write items into recording_, with
 * recording_index_ mapping each id to its slot; after Render that recording becomes items_, the
 * last complete frame. Painted text is rebuilt from the draw lists by matching glyph quads against
 * the shared font atlas, and the remaining one-colour triangles are kept for colour_at. Input
 * helpers queue mouse, key and character events, then run frames so ImGui consumes them.
 */
#include "support/ui_driver.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <unordered_map>

#include "views/theme.hpp"

namespace tessar::ui_test {

namespace {

// Every frame advances ImGui's clock by the same step, so time-dependent behaviour repeats
// identically from run to run.
constexpr float frame_time = 1.0f / 60.0f;

// The constructor stores the driver in the context's TestEngine slot; this reads it back for the
// hooks and gives null for a null context.
UiDriver* driver_of(ImGuiContext* ctx) {
    return ctx != nullptr ? static_cast<UiDriver*>(ctx->TestEngine) : nullptr;
}

// One atlas for every driver of the process: the fonts (and the CJK collection the program reads
// whole) are loaded once, not once per test. It starts large enough that no frame of a test grows
// it, so the glyph coordinates read back from a frame's vertices are those of the current atlas.
ImFontAtlas& shared_atlas() {
    // Created on first use and never destroyed, so it outlives every context built on it.
    static ImFontAtlas* atlas = [] {
        auto* a = IM_NEW(ImFontAtlas)();
        a->TexDesiredFormat = ImTextureFormat_Alpha8;
        a->TexMinWidth = 2048;
        a->TexMinHeight = 2048;
        return a;
    }();
    return *atlas;
}

// Only the first driver adds fonts to the shared atlas, and later drivers reuse them. Text styles,
// by contrast, are set up for each context.
bool fonts_loaded = false;
// The shared atlas is ours to advance once per frame of any context (ImGui does that only for the
// atlas a context owns).
int atlas_frames = 0;

// There is no GPU: every texture request is honoured at once.
void acknowledge_textures() {
    // A texture that wants creating gets its UniqueID as its ID, so each texture has a distinct
    // handle that is not invalid. Update requests are simply marked OK.
    for (ImTextureData* tex : ImGui::GetPlatformIO().Textures) {
        switch (tex->Status) {
            case ImTextureStatus_WantCreate:
                tex->SetTexID(static_cast<ImTextureID>(tex->UniqueID));
                tex->SetStatus(ImTextureStatus_OK);
                break;
            case ImTextureStatus_WantUpdates: tex->SetStatus(ImTextureStatus_OK); break;
            case ImTextureStatus_WantDestroy:
                tex->SetTexID(ImTextureID_Invalid);
                tex->SetStatus(ImTextureStatus_Destroyed);
                break;
            case ImTextureStatus_OK:
            case ImTextureStatus_Destroyed: break;
        }
    }
}

void append_utf8(std::string& out, unsigned int codepoint) {
    // ImTextCharToUtf8 writes at most four bytes plus a terminator, so five bytes is enough.
    char buffer[5] = {};
    ImTextCharToUtf8(buffer, codepoint);
    out += buffer;
}

bool inside(ImVec2 p, const ImRect& clip) {
    // The test is half-open: a point on the clip's right or bottom edge counts as outside.
    return p.x >= clip.Min.x && p.x < clip.Max.x && p.y >= clip.Min.y && p.y < clip.Max.y;
}

// The sign of each cross product tells which side of an edge p lies on. p is inside, or on an
// edge, when no two signs disagree, which works for either winding. Example: a=(0,0), b=(10,0),
// c=(0,10), p=(1,1) gives d1=10, d2=80, d3=10, all positive, so p is inside.
bool in_triangle(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c) {
    auto side = [](ImVec2 p1, ImVec2 p2, ImVec2 q) {
        return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x);
    };
    const float d1 = side(a, b, p);
    const float d2 = side(b, c, p);
    const float d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

// --- items ----------------------------------------------------------------------------------

std::string_view UiItem::shown_label() const {
    const std::string_view full(label);
    // The part before "##" is what ImGui paints: "##networks" shows as empty, and "Export##x"
    // shows as "Export".
    return full.substr(0, full.find("##"));
}

// Matches on the shown label or on the full label. An item with no reported label can still be
// found by hashing the name with the window's ID-stack seed and comparing the result with its id.
bool UiItem::answers_to(std::string_view name) const {
    if (shown_label() == name || label == name) return true;
    return label.empty() && ImHashStr(name.data(), name.size(), seed) == id;
}

bool UiItem::visible() const {
    // An item is visible only when its window is not hidden, it has width and height, and it
    // overlaps its clip.
    return !hidden && rect.Overlaps(clip) && rect.GetWidth() > 0 && rect.GetHeight() > 0;
}

ImVec2 UiItem::centre() const {
    // Takes the centre of the clipped part, so a click lands on a shown pixel even when the item
    // is partly scrolled out.
    ImRect shown = rect;
    shown.ClipWith(clip);
    return shown.GetCenter();
}

// Routes ImGui's clipboard callbacks to the driver's own string, so copy and paste stay inside the
// test. Setting null stores an empty string.
struct ClipboardHooks {
    static const char* get(ImGuiContext* ctx) { return driver_of(ctx)->clipboard_.c_str(); }
    static void set(ImGuiContext* ctx, const char* text) {
        driver_of(ctx)->clipboard_ = text != nullptr ? text : "";
    }
};

// --- the context ----------------------------------------------------------------------------

UiDriver::UiDriver(ImVec2 display_size) : display_size_(display_size) {
    // The destructor restores this context, so whatever context was current before the driver is
    // put back afterwards.
    previous_context_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(&shared_atlas());
    ImGui::SetCurrentContext(context_);

    ImGuiIO& io = ImGui::GetIO();
    // Nulls the ini and log file names, so no settings or log file is read or written.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = display_size_;
    io.DeltaTime = frame_time;
    // The atlas builds glyphs on demand and "uploads" them through acknowledge_textures.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;

    ImGuiPlatformIO& platform_io = ImGui::GetPlatformIO();
    platform_io.Platform_GetClipboardTextFn = &ClipboardHooks::get;
    platform_io.Platform_SetClipboardTextFn = &ClipboardHooks::set;

    // The hooks find the driver through TestEngine. TestEngineHookItems makes ImGui report every
    // item to them.
    context_->TestEngine = this;
    context_->TestEngineHookItems = true;

    if (!fonts_loaded) {
        app::setup_fonts();
        fonts_loaded = true;
    }
    app::setup_text_styles();
}

UiDriver::~UiDriver() {
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_context_);
}

// --- frames ---------------------------------------------------------------------------------

void UiDriver::frame(std::function<void()> body) {
    // Runs an arbitrary body for one frame, without the program's tab hold.
    body_ = std::move(body);
    app_frames_ = false;
    frames(1);
}

void UiDriver::frames(int n) {
    for (int i = 0; i < n; ++i) {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = display_size_;
        io.DeltaTime = frame_time;
        // The hooks record each frame from scratch. items_ keeps the previous frame until Render
        // finishes, so queries made during a frame see the last complete frame.
        recording_.clear();
        recording_index_.clear();
        // Advances the shared atlas with a process-wide frame counter, because every context
        // shares the one atlas.
        ImFontAtlasUpdateNewFrame(&shared_atlas(), ++atlas_frames, true);
        // In the program's order: its own hold, then the runner's, around NewFrame.
        if (app_frames_) tab_hold_.before_new_frame();
        if (before_new_frame) before_new_frame();
        ImGui::NewFrame();
        if (after_new_frame) after_new_frame();
        if (app_frames_) tab_hold_.after_new_frame();
        if (body_) body_();
        ImGui::Render();
        acknowledge_textures();
        // The swap happens after Render, so items_ holds every item of the completed frame.
        items_ = std::move(recording_);
        recording_ = {};
        read_draw_data();
        ++frame_count_;
        // A new inner-size request made by the app through the runner becomes the display size
        // from the next frame on. applied_size_requests_ makes sure each request is applied only
        // once.
        if (runner_.inner_size_requests.size() > applied_size_requests_) {
            applied_size_requests_ = runner_.inner_size_requests.size();
            display_size_ = runner_.inner_size_requests.back();
        }
    }
}

void UiDriver::run_app_frame(app::App& app) {
    // Captures the app by reference, so the app must outlive any later frame run through this
    // driver.
    body_ = [this, &app] { app::update_frame(app, runner_); };
    app_frames_ = true;
    frames(1);
}

void UiDriver::settle(int max_frames) {
    // A layout is each item's id and rect, with hidden items recorded as zero rects. settle runs
    // frames until two consecutive frames have equal layouts, or until max_frames frames have run;
    // it returns without an error either way.
    auto layout_of = [](const std::vector<UiItem>& items) {
        std::vector<std::pair<ImGuiID, ImVec4>> layout;
        layout.reserve(items.size());
        for (const UiItem& item : items) {
            layout.emplace_back(item.id, item.hidden ? ImVec4() : item.rect.ToVec4());
        }
        return layout;
    };
    auto same = [](const std::vector<std::pair<ImGuiID, ImVec4>>& a,
                   const std::vector<std::pair<ImGuiID, ImVec4>>& b) {
        // Floats are compared exactly, so even a sub-pixel drift counts as movement.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.first == y.first && x.second.x == y.second.x && x.second.y == y.second.y &&
                   x.second.z == y.second.z && x.second.w == y.second.w;
        });
    };
    for (int i = 0; i < max_frames; ++i) {
        const auto before = layout_of(items_);
        frames(1);
        if (same(before, layout_of(items_))) return;
    }
}

void UiDriver::start_app(app::App& app) {
    // Runs the first app frame, then settles, so later checks read a stable layout.
    run_app_frame(app);
    settle();
}

// --- the screen -----------------------------------------------------------------------------

// Reads the frame's draw lists back: glyph quads are recognised by their atlas coordinates and
// joined into runs (a gap of whole spaces continues a run), the remaining one-colour triangles
// are kept for colour_at.
void UiDriver::read_draw_data() {
    texts_.clear();
    paints_.clear();
    const ImDrawData* data = ImGui::GetDrawData();
    ImFontAtlasBuilder* builder = shared_atlas().Builder;
    if (data == nullptr || builder == nullptr) return;

    struct GlyphRef {
        const ImFontGlyph* glyph;
        const ImFontBaked* baked;
    };
    // Packs the bit patterns of a glyph's top-left atlas coordinates. The bits are compared
    // exactly because vertices carry the same floats the atlas stores.
    auto uv_key = [](float u, float v) {
        return (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(u)) << 32) |
               std::bit_cast<std::uint32_t>(v);
    };
    std::unordered_map<std::uint64_t, GlyphRef> glyphs;
    // Indexes every visible glyph of every live baked size. When two glyphs share a key, emplace
    // keeps the first one.
    for (int i = 0; i < builder->BakedPool.Size; ++i) {
        const ImFontBaked& baked = builder->BakedPool[i];
        if (baked.WantDestroy) continue;
        for (const ImFontGlyph& glyph : baked.Glyphs) {
            if (glyph.Visible) glyphs.emplace(uv_key(glyph.U0, glyph.V0), GlyphRef{&glyph, &baked});
        }
    }

    for (const ImDrawList* list : data->CmdLists) {
        // The draw list's owner name becomes the run's window, which text_in searches.
        const std::string owner = list->_OwnerName != nullptr ? list->_OwnerName : "";
        // The run being built in this list.
        UiText* run = nullptr;
        const ImFontBaked* run_baked = nullptr;
        float pen_end = 0.0f;
        float line_top = 0.0f;

        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback != nullptr) continue;
            const ImRect clip(cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w);
            const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list->VtxBuffer.Data + cmd.VtxOffset;
            const unsigned count = cmd.ElemCount;
            unsigned i = 0;
            while (i + 3 <= count) {
                // A glyph is a quad (0 1 2, 0 2 3) whose corners are a glyph's atlas corners.
                if (i + 6 <= count) {
                    const unsigned a = idx[i];
                    // The six indices must follow ImGui's quad pattern relative to the first
                    // vertex. The quad's first uv must then be a known glyph's (U0,V0), and its
                    // third vertex's uv that glyph's (U1,V1).
                    const bool quad = idx[i + 1] == a + 1 && idx[i + 2] == a + 2 && idx[i + 3] == a &&
                                      idx[i + 4] == a + 2 && idx[i + 5] == a + 3;
                    const auto found = quad ? glyphs.find(uv_key(vtx[a].uv.x, vtx[a].uv.y))
                                            : glyphs.end();
                    if (found != glyphs.end() && vtx[a + 2].uv.x == found->second.glyph->U1 &&
                        vtx[a + 2].uv.y == found->second.glyph->V1) {
                        const ImFontGlyph& g = *found->second.glyph;
                        const ImFontBaked* baked = found->second.baked;
                        const ImVec2 p0 = vtx[a].pos;
                        const ImVec2 p2 = vtx[a + 2].pos;
                        // The quad is consumed even when it is clipped, so its triangles are never
                        // taken for paint.
                        i += 6;
                        if (!ImRect(p0, p2).Overlaps(clip)) continue;  // painted outside its clip
                        const float glyph_height = g.Y1 - g.Y0;
                        // The scale is the drawn height over the glyph's stored height, so glyphs
                        // drawn at a scaled size still map back to their glyph. A zero-height
                        // glyph keeps a scale of 1.
                        const float scale = glyph_height > 0.0f ? (p2.y - p0.y) / glyph_height : 1.0f;
                        // Undoes the glyph's offsets to recover the pen and the line top. For
                        // example, X0=1 drawn at x=101 with scale 1 puts the pen at 100.
                        const float pen = p0.x - g.X0 * scale;
                        const float top = p0.y - g.Y0 * scale;
                        const ImU32 colour = vtx[a].col;

                        int spaces = -1;  // -1: a new run
                        // A glyph continues the current run only if it has the same baked font and
                        // colour and its line top is within half a pixel.
                        if (run != nullptr && run_baked == baked && run->colour == colour &&
                            std::fabs(top - line_top) < 0.5f) {
                            const float gap = pen - pen_end;
                            const float space = ' ' < baked->IndexAdvanceX.Size
                                                    ? baked->IndexAdvanceX[' '] * scale
                                                    : -1.0f;
                            // Touching glyphs join directly. Otherwise the gap must be 1 to 4
                            // whole space advances, within 0.05. With 7-pixel spaces, a 14-pixel
                            // gap adds two spaces, while a 10-pixel gap rounds to 1, misses by 3
                            // and so starts a new run.
                            if (std::fabs(gap) < 0.05f) {
                                spaces = 0;
                            } else if (space > 0.0f) {
                                const float k = std::round(gap / space);
                                if (k >= 1.0f && k <= 4.0f && std::fabs(gap - k * space) < 0.05f) {
                                    spaces = static_cast<int>(k);
                                }
                            }
                        }
                        if (spaces < 0) {
                            // A new run starts zero-wide at the pen, with a height of the baked
                            // size times the scale.
                            texts_.push_back(UiText{"", ImRect(pen, top, pen, top + baked->Size * scale),
                                                    colour, baked->Size * scale, owner});
                            // run is reset right after every push_back, so it always points at the
                            // last run.
                            run = &texts_.back();
                            run_baked = baked;
                            line_top = top;
                        } else {
                            run->text.append(static_cast<std::size_t>(spaces), ' ');
                        }
                        append_utf8(run->text, g.Codepoint);
                        pen_end = pen + g.AdvanceX * scale;
                        run->rect.Max.x = pen_end;
                        continue;
                    }
                }
                // Whatever is not a glyph quad is read as a single triangle.
                const ImDrawVert& v0 = vtx[idx[i]];
                const ImDrawVert& v1 = vtx[idx[i + 1]];
                const ImDrawVert& v2 = vtx[idx[i + 2]];
                // Anti-aliasing fringes fade to transparent at their outer edge: only one-colour
                // triangles are what a person sees as the colour of a place.
                if (v0.col == v1.col && v0.col == v2.col && (v0.col & IM_COL32_A_MASK) != 0) {
                    paints_.push_back(Paint{v0.pos, v1.pos, v2.pos, clip, v0.col});
                }
                i += 3;
            }
        }
    }
}

// Returns the first visible match in recording order.
const UiItem* UiDriver::find(std::string_view label) const {
    for (const UiItem& item : items_) {
        if (item.answers_to(label) && item.visible()) return &item;
    }
    return nullptr;
}

// Unlike find, this also returns hidden and clipped-out items.
std::vector<const UiItem*> UiDriver::find_all(std::string_view label) const {
    std::vector<const UiItem*> found;
    for (const UiItem& item : items_) {
        if (item.answers_to(label)) found.push_back(&item);
    }
    return found;
}

const UiItem* UiDriver::find_id(ImGuiID id) const {
    for (const UiItem& item : items_) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

const UiItem* UiDriver::find_in(std::string_view window, std::string_view label) const {
    // A child window is named "<parent>/<str_id>_<8 hex digits of its id>".
    auto in_window = [window](std::string_view name) {
        if (name == window) return true;
        const std::size_t slash = name.rfind('/');
        const std::size_t underscore = name.rfind('_');
        return slash != std::string_view::npos && underscore != std::string_view::npos &&
               underscore > slash && name.substr(slash + 1, underscore - slash - 1) == window;
    };
    for (const UiItem& item : items_) {
        if (in_window(item.window) && item.answers_to(label) && item.visible()) return &item;
    }
    return nullptr;
}

const UiItem& UiDriver::item(std::string_view label) const {
    if (const UiItem* found = find(label)) return *found;
    throw UiError("no visible item \"" + std::string(label) + "\" in the last frame\n" + describe());
}

const UiText* UiDriver::find_text(std::string_view text) const {
    for (const UiText& run : texts_) {
        if (run.text == text) return &run;
    }
    return nullptr;
}

const UiText& UiDriver::text(std::string_view text) const {
    if (const UiText* found = find_text(text)) return *found;
    throw UiError("no painted text \"" + std::string(text) + "\" in the last frame\n" + describe());
}

const UiText* UiDriver::text_after(std::string_view label) const {
    const UiText& left = text(label);
    const UiText* nearest = nullptr;
    // Finds the nearest run to the right on the same line: its centre must be within half the
    // height of label's run, and it must start at or after that run's right edge. Returns nullptr
    // when there is none; throws when label itself is not painted.
    for (const UiText& run : texts_) {
        const bool same_line = std::fabs(run.rect.GetCenter().y - left.rect.GetCenter().y) <
                               left.rect.GetHeight() * 0.5f;
        if (&run == &left || !same_line || run.rect.Min.x < left.rect.Max.x) continue;
        if (nearest == nullptr || run.rect.Min.x < nearest->rect.Min.x) nearest = &run;
    }
    return nearest;
}

std::optional<ImU32> UiDriver::colour_at(ImVec2 p) const {
    std::optional<ImU32> colour;
    // The last covering triangle wins, since later paints are drawn over earlier ones. The result
    // is nullopt when no one-colour triangle covers p.
    for (const Paint& paint : paints_) {
        if (inside(p, paint.clip) && in_triangle(p, paint.a, paint.b, paint.c)) colour = paint.colour;
    }
    return colour;
}

std::string UiDriver::describe() const {
    // Lists visible labelled items and all text runs, for failure messages.
    std::ostringstream out;
    out << "items:";
    for (const UiItem& item : items_) {
        if (!item.visible() || item.label.empty()) continue;
        out << " [" << item.label << "]";
    }
    out << "\ntexts:";
    for (const UiText& run : texts_) out << " [" << run.text << "]";
    return out.str();
}

// --- input ----------------------------------------------------------------------------------

ImVec2 UiDriver::locate(std::string_view target) {
    // Tries items first, then painted text, and gives the target three extra frames to appear
    // before it throws.
    constexpr int patience = 3;  // frames
    for (int waited = 0;; ++waited) {
        if (const UiItem* found = find(target)) return found->centre();
        if (const UiText* found = find_text(target)) return found->rect.GetCenter();
        if (waited == patience) break;
        frames(1);
    }
    throw UiError("nothing labelled or reading \"" + std::string(target) + "\" in the last frame\n" +
                  describe());
}

void UiDriver::move_to(ImVec2 p) {
    // Queues the position, then runs a frame so hover state follows the pointer.
    context_->IO.AddMousePosEvent(p.x, p.y);
    frames(1);
}

void UiDriver::click_at(ImVec2 p, ImGuiMouseButton button) {
    move_to(p);
    ImGuiIO& io = context_->IO;
    // Press and release happen on separate frames, so ImGui sees a full click.
    io.AddMouseButtonEvent(button, true);
    frames(1);
    io.AddMouseButtonEvent(button, false);
    frames(1);
}

void UiDriver::double_click_at(ImVec2 p) {
    move_to(p);
    ImGuiIO& io = context_->IO;
    // Two press and release pairs over four fixed-step frames, both at the same spot.
    for (int click = 0; click < 2; ++click) {
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frames(1);
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        frames(1);
    }
}

void UiDriver::type_text(std::string_view field, std::string_view text) {
    // Clicks to focus the field and selects all before typing, so the typed text replaces the old
    // content.
    click(field);
    press(ImGuiKey_A, ImGuiMod_Ctrl);
    type_chars(text);
}

void UiDriver::type_chars(std::string_view text) {
    // Copies the view into a string because a string_view need not be null-terminated.
    context_->IO.AddInputCharactersUTF8(std::string(text).c_str());
    frames(1);
}

void UiDriver::queue_key(ImGuiKey key) {
    // Only queues the press and release; no frame runs.
    context_->IO.AddKeyEvent(key, true);
    context_->IO.AddKeyEvent(key, false);
}

void UiDriver::queue_typing(std::string_view text) {
    ImGuiIO& io = context_->IO;
    // Wraps digits, letters, space and period in key-down and key-up events around their
    // character. Any other byte goes in as a character only. No frame runs here.
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        ImGuiKey key = ImGuiKey_None;
        if (u >= '0' && u <= '9') key = static_cast<ImGuiKey>(ImGuiKey_0 + (u - '0'));
        if (u >= 'a' && u <= 'z') key = static_cast<ImGuiKey>(ImGuiKey_A + (u - 'a'));
        if (u >= 'A' && u <= 'Z') key = static_cast<ImGuiKey>(ImGuiKey_A + (u - 'A'));
        if (u == ' ') key = ImGuiKey_Space;
        if (u == '.') key = ImGuiKey_Period;
        if (key != ImGuiKey_None) io.AddKeyEvent(key, true);
        io.AddInputCharacter(u);
        if (key != ImGuiKey_None) io.AddKeyEvent(key, false);
    }
}

void UiDriver::press(ImGuiKey key, ImGuiKeyChord mods) {
    static constexpr ImGuiKey modifiers[] = {ImGuiMod_Ctrl, ImGuiMod_Shift, ImGuiMod_Alt,
                                             ImGuiMod_Super};
    ImGuiIO& io = context_->IO;
    // Modifiers go down before the key and come up after it, with one frame per phase, so ImGui
    // sees the chord held together.
    for (ImGuiKey mod : modifiers) {
        if ((mods & mod) != 0) io.AddKeyEvent(mod, true);
    }
    io.AddKeyEvent(key, true);
    frames(1);
    io.AddKeyEvent(key, false);
    for (ImGuiKey mod : modifiers) {
        if ((mods & mod) != 0) io.AddKeyEvent(mod, false);
    }
    frames(1);
}

}  // namespace tessar::ui_test

// --- the test-engine hooks ------------------------------------------------------------------
// ImGui calls these for every item while ImGuiContext::TestEngineHookItems is set.

using tessar::ui_test::UiDriver;
using tessar::ui_test::UiItem;

void ImGuiTestEngineHook_ItemAdd(ImGuiContext* ctx, ImGuiID id, const ImRect& bb,
                                 const ImGuiLastItemData* item_data) {
    UiDriver* driver = tessar::ui_test::driver_of(ctx);
    // Contexts without a driver, and items with id 0, are ignored.
    if (driver == nullptr || id == 0) return;
    const ImGuiWindow* window = ctx->CurrentWindow;
    UiItem item;
    item.id = id;
    item.rect = item_data != nullptr ? item_data->Rect : bb;
    item.clip = window != nullptr ? window->ClipRect : ImRect(bb);
    item.window = window != nullptr ? window->Name : "";
    // The top of the window's ID stack becomes the seed that answers_to hashes names with.
    item.seed = window != nullptr && !window->IDStack.empty() ? window->IDStack.back() : 0;
    item.hidden = window != nullptr && window->Hidden;
    if (item_data != nullptr) {
        item.item_flags = item_data->ItemFlags;
        item.status = item_data->StatusFlags;
    }
    // A widget may register twice in one frame (ItemAdd, then ButtonBehavior): keep one entry.
    const auto [slot, added] = driver->recording_index_.try_emplace(id, driver->recording_.size());
    // A second registration overwrites the first but keeps any label ItemInfo has already set.
    if (added) {
        driver->recording_.push_back(std::move(item));
    } else {
        UiItem& earlier = driver->recording_[slot->second];
        item.label = std::move(earlier.label);
        earlier = std::move(item);
    }
}

void ImGuiTestEngineHook_ItemInfo(ImGuiContext* ctx, ImGuiID id, const char* label,
                                  ImGuiItemStatusFlags flags) {
    UiDriver* driver = tessar::ui_test::driver_of(ctx);
    if (driver == nullptr) return;
    const auto found = driver->recording_index_.find(id);
    // Info for an id not added in this frame is dropped.
    if (found == driver->recording_index_.end()) return;
    UiItem& item = driver->recording_[found->second];
    if (label != nullptr) item.label = label;
    // Status flags accumulate over every report in the frame.
    item.status |= flags;
}

// ImGui's debug log is not kept: the tests read items and the screen.
void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}

const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext* ctx, ImGuiID id) {
    UiDriver* driver = tessar::ui_test::driver_of(ctx);
    if (driver == nullptr) return nullptr;
    // Searches this frame's recording first, then the last complete frame. The returned pointer
    // stays valid only while that entry exists.
    for (const auto* list : {&driver->recording_, &driver->items_}) {
        for (const UiItem& item : *list) {
            if (item.id == id && !item.label.empty()) return item.label.c_str();
        }
    }
    return nullptr;
}
