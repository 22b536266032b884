// One face of a font file (.ttf, .otf, or a face of a .ttc collection), checked before the font
// atlas sees it: Dear ImGui's font parser trusts every offset it reads, so a damaged or cut-off
// file on the system would make it read outside the file.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace tessar::app {

struct FontFace {
    std::size_t offset = 0;        // of the face's table directory in the file
    float line_height_ems = 0.0f;  // (ascender - descender) / units per em
};

// The face when the parser can use it within the file: the face is in the collection, its table
// directory and the tables the parser reads (cmap and its Unicode subtable, head, hhea, hmtx,
// maxp, and glyf with loca or CFF) lie inside the file and are long enough for what it reads of
// them. Nothing otherwise.
std::optional<FontFace> check_font_face(std::span<const unsigned char> file, int face);

}  // namespace tessar::app
