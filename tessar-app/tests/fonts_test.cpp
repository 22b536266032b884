// The fonts: damaged system font files are skipped before the atlas's parser sees them, and each
// character of the texts comes from the face meant for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "model/languages.hpp"
#include "platform/system_fonts.hpp"
#include "support/ui_driver.hpp"
#include "temp_dir.hpp"
#include "views/embedded.hpp"
#include "views/font_face.hpp"
#include "views/fonts.hpp"

namespace tessar::app {
namespace {

std::string bytes(std::span<const unsigned char> data) { return {data.begin(), data.end()}; }

std::uint32_t read_u32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}
void write_u32(std::string& s, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// A collection of one face made of a single font file: a 16-byte collection header in front,
// and the face's table offsets moved by as much.
std::string as_collection(const std::string& font) {
    std::string file("ttcf\0\1\0\0\0\0\0\1\0\0\0\x10", 16);
    file += font;
    const std::size_t tables = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t offset_field = 16 + 12 + 16 * i + 8;
        write_u32(file, offset_field, read_u32(file, offset_field) + 16);
    }
    return file;
}

std::span<const unsigned char> span_of(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// A symbol face in a collection stands for a CJK collection; damaged copies of it.
struct Files {
    std::string good = as_collection(bytes(embedded::symbola_font()));
    std::string zeros = std::string(good.size(), '\0');
    std::string cut = good.substr(0, 64 * 1024);
    std::string bad_offset = [this] {
        std::string f = good;
        write_u32(f, 12, static_cast<std::uint32_t>(f.size() - 8));  // the face lies past the end
        return f;
    }();
    std::string bad_table = [this] {
        std::string f = good;
        std::size_t record = 16 + 12;
        while (f.compare(record, 4, "cmap") != 0) record += 16;
        write_u32(f, record + 12, 0x7FFFFFFF);  // its length
        return f;
    }();
};

TEST(Fonts, DamagedFacesAreTurnedDown) {
    const Files files;
    const struct {
        const char* what;
        const std::string& file;
        int face;
        bool readable;
    } cases[] = {
        {"whole collection", files.good, 0, true},
        {"a face the collection does not have", files.good, 1, false},
        {"zero-filled", files.zeros, 0, false},
        {"first 64 KiB only", files.cut, 0, false},
        {"face offset past the end", files.bad_offset, 0, false},
        {"the character map running past the end", files.bad_table, 0, false},
        {"empty", std::string(), 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check_font_face(span_of(c.file), c.face).has_value(), c.readable) << c.what;
    }
    for (const auto data : {embedded::inter_font(), embedded::jetbrains_mono_font(), embedded::symbola_font()}) {
        EXPECT_TRUE(check_font_face(data, 0).has_value());
    }
}

// The names of the font sources of a family.
std::vector<std::string> source_names(FontFamily family) {
    std::vector<std::string> names;
    for (const ImFontConfig* source : font(family)->Sources) names.emplace_back(source->Name);
    return names;
}

TEST(Fonts, DamagedSystemFilesAreSkippedAndTheRestLoads) {
    ui_test::UiDriver ui;
    const Files files;
    const test::TempDir dir;
    const std::vector<platform::FallbackFont> fallbacks{
        {"zeros", dir.file("zeros.ttc", files.zeros), 0},
        {"cut", dir.file("cut.ttc", files.cut), 0},
        {"bad_offset", dir.file("bad_offset.ttc", files.bad_offset), 0},
        {"missing", dir.path / "missing.ttc", 0},
        {"good", dir.file("good.ttc", files.good), 0},
        {"good_again", dir.file("good.ttc", files.good), 1},  // the same file, a face it lacks
    };
    setup_fonts(fallbacks);
    for (const FontFamily family : {FontFamily::Proportional, FontFamily::Monospace}) {
        const std::vector<std::string> expected{family == FontFamily::Proportional ? "Inter" : "JetBrains Mono",
                                                symbol_face_name, "good"};
        EXPECT_EQ(source_names(family), expected);
        // Glyphs are drawn from what was loaded: 中 from the good collection's face.
        ImFontBaked* baked = font(family)->GetFontBaked(text_body);
        const ImFontGlyph* glyph = baked->FindGlyphNoFallback(0x4E2D);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(font(family)->Sources[glyph->SourceIdx]->Name, std::string("good"));
        EXPECT_NE(baked->FindGlyphNoFallback('A'), nullptr);
    }
    setup_fonts();  // the system's fonts again, for the tests that follow in this process
}

// Decodes UTF-8 (the tables are valid UTF-8).
std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
        out.push_back(c);
        i += length;
    }
    return out;
}

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

TEST(Fonts, EveryCharacterOfTheTextsComesFromItsFace) {
    ui_test::UiDriver ui;
    const bool cjk_faces = !platform::cjk_fallback_fonts().empty();
    for (const FontFamily family : {FontFamily::Proportional, FontFamily::Monospace}) {
        ImFont* f = font(family);
        ImFontBaked* baked = f->GetFontBaked(text_body);
        for (std::size_t l = 0; l < ui_language_count; ++l) {
            for (const std::string_view text : *text_tables[l]) {
                for (const char32_t c : code_points(text)) {
                    if (c < 0x80) continue;
                    const ImFontGlyph* glyph = baked->FindGlyphNoFallback(static_cast<ImWchar>(c));
                    if (glyph == nullptr) {
                        // Only CJK characters may lack a glyph, and only without the CJK faces.
                        EXPECT_TRUE(is_cjk(c) && !cjk_faces) << "U+" << std::hex << static_cast<std::uint32_t>(c)
                                                             << " in " << text;
                        continue;
                    }
                    const std::string source = f->Sources[glyph->SourceIdx]->Name;
                    if (is_cjk(c)) {
                        EXPECT_NE(source, symbol_face_name)
                            << "U+" << std::hex << static_cast<std::uint32_t>(c) << " in " << text;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessar::app
