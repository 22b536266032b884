// Files compiled into the program: the default fonts and the window icon.
#pragma once

#include <span>

namespace tessar::app::embedded {

// Each span stays valid for the whole run and must never be freed: the font atlas takes the fonts
// without a copy and never owns them (shared_data_loader in views/fonts.cpp).

// Inter Regular (OpenType): the proportional family.
std::span<const unsigned char> inter_font();
// JetBrains Mono Regular: the monospace family.
std::span<const unsigned char> jetbrains_mono_font();
// Symbola: the symbols the default fonts lack (sun, moon, check mark, warning sign, folder).
std::span<const unsigned char> symbola_font();
// The window icon, a 256 x 256 RGBA PNG.
std::span<const unsigned char> icon_png();

}  // namespace tessar::app::embedded
