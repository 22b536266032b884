/*
 * Checks one face of a font file before the font atlas parses it, so that every offset the parser
 * will follow is shown to lie inside the file. check_font_face finds the face's table directory
 * (through the collection header for a .ttc), looks tables up by tag, checks their lengths against
 * the counts read from maxp and hhea, walks loca for glyf outlines, and passes the chosen Unicode
 * cmap subtable to unicode_map_fits. All reads go through Bytes, where a read past the end gives
 * 0, so a short file yields zeros, not a fault, and each offset that matters is tested with holds
 * first. The result carries the face's offset and its line height in ems.
 */
#include "views/font_face.hpp"

#include <cstdint>

namespace tessar::app {

namespace {

// Packs four characters big-endian into one word, the same way a tag reads with u32, so
// tag("cmap") compares equal to the tag field of a table record.
constexpr std::uint32_t tag(const char (&t)[5]) {
    return (std::uint32_t{static_cast<unsigned char>(t[0])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(t[1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(t[2])} << 8) | static_cast<unsigned char>(t[3]);
}

// Big-endian reads that give 0 past the end; every offset that is used is checked first.
class Bytes {
public:
    explicit Bytes(std::span<const unsigned char> data) : data_(data) {}
    std::size_t size() const { return data_.size(); }
    // Compares length against the room left after `at` rather than adding the two, so a huge
    // offset cannot wrap around; at == size with length 0 passes.
    bool holds(std::uint64_t at, std::uint64_t length) const {
        return at <= data_.size() && length <= data_.size() - at;
    }
    std::uint32_t u16(std::uint64_t at) const {
        return holds(at, 2) ? (std::uint32_t{data_[at]} << 8) | data_[at + 1] : 0;
    }
    // Built from two u16 reads, so a half that lies past the end comes back as 0.
    std::uint32_t u32(std::uint64_t at) const { return (u16(at) << 16) | u16(at + 2); }
    std::uint32_t u8(std::uint64_t at) const { return holds(at, 1) ? data_[at] : 0; }

private:
    std::span<const unsigned char> data_;
};

// A table of the face: where it lies in the file and how long it is; absent when the face has
// none (the parser takes the first record of a tag, and an offset of 0 for a missing table).
struct Table {
    std::uint64_t at = 0;
    std::uint64_t length = 0;
    // Offset 0 holds the file's own header, so no table can start there and 0 can mark a missing
    // one.
    explicit operator bool() const { return at != 0; }
};

bool is_font_tag(std::uint32_t t) {
    return t == 0x00010000u || t == tag("OTTO") || t == tag("true") || t == tag("typ1") ||
           t == 0x31000000u;  // "1\0\0\0"
}

// Every glyph a Unicode subtable maps to is below `glyphs`, and what the parser reads of the
// subtable lies in the cmap table.
bool unicode_map_fits(const Bytes& b, Table cmap, std::uint64_t map, std::uint32_t glyphs) {
    // Kept in 64 bits so the sum cannot wrap; `map` is an absolute file offset.
    const std::uint64_t end = cmap.at + cmap.length;
    if (map + 4 > end) return false;
    const std::uint32_t format = b.u16(map);
    auto inside = [&](std::uint64_t at, std::uint64_t length) { return at + length <= end; };
    switch (format) {
        case 0:  // byte encoding: 256 glyph ids after a 6-byte header
            if (!inside(map, 6 + 256)) return false;
            for (std::uint64_t c = 0; c < 256; ++c) {
                if (b.u8(map + 6 + c) >= glyphs) return false;
            }
            return true;
        case 6: {  // trimmed table
            const std::uint32_t count = b.u16(map + 8);
            // The glyph ids start at map + 10, two bytes each: a count of 3 needs 16 bytes.
            if (!inside(map, 10 + 2 * std::uint64_t{count})) return false;
            for (std::uint32_t i = 0; i < count; ++i) {
                if (b.u16(map + 10 + 2 * std::uint64_t{i}) >= glyphs) return false;
            }
            return true;
        }
        case 4: {  // segments
            const std::uint32_t seg_x2 = b.u16(map + 6);
            // seg_x2 is twice the segment count, so it must be even and nonzero; 16 + 4 * seg_x2
            // covers the 14-byte header, the four arrays and the 2-byte pad after the ends.
            if (seg_x2 == 0 || seg_x2 % 2 != 0 || !inside(map, 16 + 4 * std::uint64_t{seg_x2})) {
                return false;
            }
            // The binary search steps by these; within the segment arrays they stay inside.
            if (b.u16(map + 8) > seg_x2 || b.u16(map + 12) > seg_x2 || b.u16(map + 10) > 15) return false;
            const std::uint64_t ends = map + 14;
            // The starts follow the ends and the 2-byte pad.
            const std::uint64_t starts = ends + seg_x2 + 2;
            const std::uint64_t deltas = starts + seg_x2;
            const std::uint64_t range_offsets = deltas + seg_x2;
            for (std::uint64_t s = 0; s < seg_x2; s += 2) {
                const std::uint32_t first = b.u16(starts + s);
                const std::uint32_t last = b.u16(ends + s);
                const std::uint32_t delta = b.u16(deltas + s);
                const std::uint32_t range_offset = b.u16(range_offsets + s);
                if (first > last) continue;  // the parser never lands in such a segment
                // Code point 0xFFFF is not checked.
                for (std::uint32_t c = first; c <= last && c != 0xFFFFu; ++c) {
                    // The delta is added modulo 65536: c 0x41 with delta 0xFFF0 gives glyph 0x31.
                    std::uint32_t glyph = (c + delta) & 0xFFFFu;
                    if (range_offset != 0) {
                        // The range offset counts from its own entry in range_offsets, two bytes
                        // per code point past `first`.
                        const std::uint64_t at = range_offsets + s + range_offset + 2 * std::uint64_t{c - first};
                        if (!inside(at, 2)) return false;
                        glyph = b.u16(at);
                    }
                    if (glyph >= glyphs) return false;
                }
            }
            return true;
        }
        case 12:
        case 13: {  // groups of code points
            const std::uint32_t groups = b.u32(map + 12);
            if (!inside(map, 16 + 12 * std::uint64_t{groups})) return false;
            for (std::uint64_t g = 0; g < groups; ++g) {
                const std::uint64_t group = map + 16 + 12 * g;
                const std::uint32_t first = b.u32(group);
                const std::uint32_t last = b.u32(group + 4);
                const std::uint64_t glyph = b.u32(group + 8);
                if (first > last) return false;
                // Format 12 maps a group to consecutive glyphs, format 13 every code point to one:
                // first 0x20, last 0x7E, glyph 3 give a highest glyph of 97 under format 12 and 3
                // under 13.
                const std::uint64_t highest = format == 12 ? glyph + (last - first) : glyph;
                if (highest >= glyphs) return false;
            }
            return true;
        }
        default: return false;  // formats the parser does not read
    }
}

}  // namespace

std::optional<FontFace> check_font_face(std::span<const unsigned char> file, int face) {
    const Bytes b(file);
    // Below 12 bytes there is neither a collection header nor a table directory.
    if (face < 0 || b.size() < 12) return std::nullopt;
    std::uint64_t font = 0;
    if (b.u32(0) == tag("ttcf")) {
        const std::uint32_t version = b.u32(4);
        if (version != 0x00010000u && version != 0x00020000u) return std::nullopt;
        const auto index = static_cast<std::uint64_t>(face);
        // The face must be below the collection's face count, and its offset entry must lie in the
        // file.
        if (index >= b.u32(8) || !b.holds(12 + 4 * index, 4)) return std::nullopt;
        font = b.u32(12 + 4 * index);
    } else if (face != 0) {
        return std::nullopt;
    }
    if (!b.holds(font, 12) || !is_font_tag(b.u32(font))) return std::nullopt;
    const std::uint32_t count = b.u16(font + 4);
    // Each table record is 16 bytes, after the directory's 12-byte header.
    if (!b.holds(font + 12, 16 * std::uint64_t{count})) return std::nullopt;

    // nullopt means a record that runs past the file; an empty Table means the tag is absent,
    // which the checks below accept only for glyf, loca and CFF.
    auto find = [&](std::uint32_t wanted) -> std::optional<Table> {
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t record = font + 12 + 16 * std::uint64_t{i};
            if (b.u32(record) != wanted) continue;
            const Table table{b.u32(record + 8), b.u32(record + 12)};
            if (table && !b.holds(table.at, table.length)) return std::nullopt;  // runs past the file
            return table;
        }
        return Table{};
    };
    const auto cmap = find(tag("cmap"));
    const auto head = find(tag("head"));
    const auto hhea = find(tag("hhea"));
    const auto hmtx = find(tag("hmtx"));
    const auto maxp = find(tag("maxp"));
    const auto glyf = find(tag("glyf"));
    const auto loca = find(tag("loca"));
    const auto cff = find(tag("CFF "));
    if (!cmap || !head || !hhea || !hmtx || !maxp || !glyf || !loca || !cff) return std::nullopt;
    // The minimum lengths cover the fields read below: head up to offset 54 (units at 18,
    // loca_format at 50), hhea up to 36 (long_metrics at 34), maxp up to 6 (glyphs at 4).
    if (!*cmap || cmap->length < 4 || !*head || head->length < 54 || !*hhea || hhea->length < 36 ||
        !*hmtx || !*maxp || maxp->length < 6) {
        return std::nullopt;
    }

    const std::uint32_t glyphs = b.u16(maxp->at + 4);
    const std::uint32_t long_metrics = b.u16(hhea->at + 34);
    // hmtx needs 4 bytes per long metric and 2 per remaining glyph: 100 glyphs with 90 long
    // metrics need 360 + 20 = 380 bytes.
    if (long_metrics == 0 ||
        hmtx->length < 4 * std::uint64_t{long_metrics} +
                           (glyphs > long_metrics ? 2 * std::uint64_t{glyphs - long_metrics} : 0)) {
        return std::nullopt;
    }
    if (*glyf) {
        // Every glyph's outline starts and ends inside the glyf table.
        const std::uint32_t loca_format = b.u16(head->at + 50);
        if (!*loca || loca_format > 1) return std::nullopt;
        // The short format stores each offset halved in 16 bits, the long one in 32 bits.
        const std::uint64_t entry = loca_format == 0 ? 2 : 4;
        // glyphs + 1 entries: the last one marks where the last outline ends.
        if (loca->length < entry * (std::uint64_t{glyphs} + 1)) return std::nullopt;
        for (std::uint64_t g = 0; g <= glyphs; ++g) {
            const std::uint64_t at = loca->at + entry * g;
            const std::uint64_t offset = entry == 2 ? 2 * std::uint64_t{b.u16(at)} : b.u32(at);
            if (offset > glyf->length) return std::nullopt;
        }
    } else if (!*cff) {
        return std::nullopt;
    }

    // The Unicode subtable the parser takes: the last one for Unicode or for Windows' BMP or full
    // repertoire.
    const std::uint32_t encodings = b.u16(cmap->at + 2);
    // Each encoding record is 8 bytes, after the table's 4-byte header.
    if (cmap->length < 4 + 8 * std::uint64_t{encodings}) return std::nullopt;
    std::optional<std::uint64_t> map;
    for (std::uint32_t i = 0; i < encodings; ++i) {
        const std::uint64_t record = cmap->at + 4 + 8 * std::uint64_t{i};
        const std::uint32_t platform = b.u16(record);
        const std::uint32_t encoding = b.u16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
            // Offsets count from the start of cmap; a later match replaces an earlier one.
            map = cmap->at + b.u32(record + 4);
        }
    }
    if (!map || !unicode_map_fits(b, *cmap, *map, glyphs)) return std::nullopt;

    const std::uint32_t units = b.u16(head->at + 18);
    // Zero units per em would divide by zero below.
    if (units == 0) return std::nullopt;
    // Both are signed 16-bit: ascender 1900, descender -500 and 2048 units give 2400 / 2048 ≈ 1.17
    // ems.
    const auto ascender = static_cast<std::int16_t>(b.u16(hhea->at + 4));
    const auto descender = static_cast<std::int16_t>(b.u16(hhea->at + 6));
    return FontFace{static_cast<std::size_t>(font),
                    static_cast<float>(ascender - descender) / static_cast<float>(units)};
}

}  // namespace tessar::app
