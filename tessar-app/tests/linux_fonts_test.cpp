/*
 * Checks that each CJK fallback font entry points at the face, inside a font collection file,
 * whose family name matches the language it is named for. The test reads each file whole and uses
 * stb_truetype to find the face's offset and read its English family name from the name table. It
 * skips when no CJK fonts are found.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system_fonts.hpp"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>

namespace tessar::platform {
namespace {

// The English family name of one face of a font collection.
std::string family_name(const std::vector<unsigned char>& file, int face) {
    const int offset = stbtt_GetFontOffsetForIndex(file.data(), face);
    stbtt_fontinfo info;
    // A negative offset means the face index is past the collection's faces; the empty result then
    // fails the family comparison instead of reading out of bounds.
    if (offset < 0 || stbtt_InitFont(&info, file.data(), offset) == 0) return {};
    int length = 0;
    // Windows platform, Unicode BMP, US English, family name: UTF-16BE.
    const char* utf16 = stbtt_GetFontNameString(&info, &length, 3, 1, 0x409, 1);
    std::string name;
    // UTF-16BE puts the high byte first, so the odd bytes hold the characters of an ASCII name:
    // "No" is 00 4E 00 6F, and i = 1, 3 picks 'N', 'o'.
    for (int i = 1; utf16 != nullptr && i < length; i += 2) name += utf16[i];
    return name;
}

TEST(LinuxFontsTest, CjkFallbacksPointAtTheirFaces) {
    const std::vector<FallbackFont> fonts = cjk_fallback_fonts();
    if (fonts.empty()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    // The three entries are compared by position, so the order must be Chinese, Japanese, Korean.
    ASSERT_EQ(fonts.size(), 3u);
    const struct {
        const char* name;
        const char* family;
    } expected[] = {{"cjk_cn", "Noto Sans CJK SC"}, {"cjk_jp", "Noto Sans CJK JP"},
                    {"cjk_kr", "Noto Sans CJK KR"}};
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        std::ifstream in(fonts[i].path, std::ios::binary);
        const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        EXPECT_EQ(fonts[i].name, expected[i].name);
        EXPECT_EQ(family_name(file, fonts[i].face_index), expected[i].family);
    }
}

}  // namespace
}  // namespace tessar::platform
