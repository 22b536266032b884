/*
 * Wraps the byte ranges linked into the program, three fonts and the window icon, in spans. Each
 * span runs from a begin symbol up to its matching end symbol, which marks one past the last byte,
 * so its size is end minus begin.
 */
#include "views/embedded.hpp"

// Defined by the data file that cmake/embed.cmake generates.
extern "C" {
extern const unsigned char tessar_font_inter_begin[], tessar_font_inter_end[];
extern const unsigned char tessar_font_jetbrains_mono_begin[], tessar_font_jetbrains_mono_end[];
extern const unsigned char tessar_font_symbola_begin[], tessar_font_symbola_end[];
extern const unsigned char tessar_icon_png_begin[], tessar_icon_png_end[];
}

namespace tessar::app::embedded {

std::span<const unsigned char> inter_font() {
    return {tessar_font_inter_begin, tessar_font_inter_end};
}

std::span<const unsigned char> jetbrains_mono_font() {
    return {tessar_font_jetbrains_mono_begin, tessar_font_jetbrains_mono_end};
}

std::span<const unsigned char> symbola_font() {
    return {tessar_font_symbola_begin, tessar_font_symbola_end};
}

std::span<const unsigned char> icon_png() {
    return {tessar_icon_png_begin, tessar_icon_png_end};
}

}  // namespace tessar::app::embedded
