// The two font families and the text sizes of the user interface.
#pragma once

#include <cstdint>
#include <span>

#include <imgui.h>

namespace tessar::platform {
struct FallbackFont;
}

namespace tessar::app {

// Text styles, logical pixels.
inline constexpr float text_heading = 15.0f;
inline constexpr float text_body = 13.0f;
inline constexpr float text_small = 11.0f;
inline constexpr float text_button = 12.0f;
inline constexpr float text_monospace = 13.0f;
// Labels beside fields, table cells, counts and the top bar's segments: the button text's size.
inline constexpr float text_label = text_button;
// The smallest text: the caption under the IPv6 bit strips and the block labels.
inline constexpr float text_tiny = 10.0f;
// The labels on the subnet map's blocks and on the overlap diagram's bars, monospace.
inline constexpr float text_block_label = text_tiny;

enum class FontFamily : std::uint8_t { Proportional, Monospace };

// Loads the embedded default fonts and the system's CJK fallbacks (read once, whole).
void setup_fonts();
// The same with these fallbacks; a file that cannot be read, or a face of it that is damaged, is
// skipped.
void setup_fonts(std::span<const platform::FallbackFont> cjk_fallbacks);
// The name of the symbol face merged into both families (for the font atlas's sources).
inline constexpr const char* symbol_face_name = "symbols";
// The body size as the base size and the proportional family as the default font.
void setup_text_styles();
// The family's font; Dear ImGui's own when the family could not be loaded.
ImFont* font(FontFamily family);

}  // namespace tessar::app
