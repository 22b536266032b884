/*
 * Tests the startup helpers. `window_position` centres a window on an optional work area, and
 * `window_options` gathers the fixed window settings with that position and the icon. The
 * remaining tests cover `decode_icon` on the embedded PNG and on bad input, the startup failure
 * message, and the leading bytes of the embedded fonts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "views/embedded.hpp"
#include "program/startup.hpp"

namespace tessar::app {
namespace {

// The 800 by 600 window is centred: on {0, 0, 1920, 1040}, x = (1920 - 800) / 2 = 560 and y =
// (1040 - 600) / 2 = 220. On the second area x = 1920 + 560 = 2480. On {-1, 0, 1000, 601}, x = -1
// + 201 / 2 = 99.5. With no area, the position is the one a 1920 by 1080 area would give.
TEST(StartupTest, WindowPositionCentresOnTheWorkAreaOrFallsBack) {
    struct Case {
        std::optional<platform::WorkArea> area;
        float x;
        float y;
    };
    const std::vector<Case> cases = {
        {platform::WorkArea{0, 0, 1920, 1040}, 560.0f, 220.0f},
        {platform::WorkArea{1920, 0, 3840, 1080}, 2480.0f, 240.0f},
        // Smaller than the window: not clamped, the corner lies left of and above the area.
        {platform::WorkArea{0, 0, 640, 480}, -80.0f, -60.0f},
        // Odd sizes keep the half pixel.
        {platform::WorkArea{-1, 0, 1000, 601}, 99.5f, 0.5f},
        {std::nullopt, 560.0f, 240.0f},
    };
    for (const Case& c : cases) {
        const WindowPosition position = window_position(c.area);
        EXPECT_EQ(position.x, c.x);
        EXPECT_EQ(position.y, c.y);
    }
}

TEST(StartupTest, WindowOptionsCarryTheFixedValues) {
    platform::RgbaImage icon{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}};
    const platform::WindowOptions options =
        window_options(icon, platform::WorkArea{0, 0, 1920, 1040});
    EXPECT_EQ(options.title, "Tessarine");
    EXPECT_EQ(options.app_id, "brisvane-tessar");
    EXPECT_EQ(options.inner_width, 800.0f);
    EXPECT_EQ(options.inner_height, 600.0f);
    EXPECT_EQ(options.min_inner_width, 720.0f);
    EXPECT_EQ(options.min_inner_height, 400.0f);
    EXPECT_EQ(options.pos_x, 560.0f);
    EXPECT_EQ(options.pos_y, 220.0f);
    EXPECT_EQ(options.icon.pixels, icon.pixels);
}

TEST(StartupTest, EmbeddedIconDecodesTo256SquareRgba) {
    const std::optional<platform::RgbaImage> icon = decode_icon(embedded::icon_png());
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 256);
    EXPECT_EQ(icon->height, 256);
    ASSERT_EQ(icon->pixels.size(), 256u * 256u * 4u);
    // The corners are transparent, the middle of the tile is not.
    EXPECT_EQ(icon->pixels[3], 0);
    // Byte 3 is the alpha of the top-left pixel; (128 * 256 + 128) * 4 + 3 is the alpha of the
    // centre pixel.
    EXPECT_EQ(icon->pixels[(128u * 256u + 128u) * 4u + 3u], 255);
}

TEST(StartupTest, DecodeIconRejectsWhatIsNotAPng) {
    const std::span<const unsigned char> png = embedded::icon_png();
    const std::vector<unsigned char> truncated(png.begin(), png.begin() + 40);
    const std::vector<unsigned char> garbage(512, 0x5a);
    // An empty span, the first 40 bytes of a real PNG and 512 bytes of 0x5a must each give no
    // image, not a partial one.
    EXPECT_FALSE(decode_icon({}).has_value());
    EXPECT_FALSE(decode_icon(truncated).has_value());
    EXPECT_FALSE(decode_icon(garbage).has_value());
}

TEST(StartupTest, StartFailureTextWrapsTheError) {
    EXPECT_EQ(start_failure_text("GLX: no context"),
              "Failed to start: GLX: no context\n\nThis application requires OpenGL 2.0 or later.");
}

TEST(StartupTest, EmbeddedFontsAreFontFiles) {
    // OpenType with CFF outlines starts with "OTTO", TrueType with 0x00010000.
    auto tag = [](std::span<const unsigned char> data) {
        // Data shorter than four bytes gives an empty tag, so the comparison fails instead of
        // reading past the end.
        return data.size() < 4 ? std::string() : std::string(data.begin(), data.begin() + 4);
    };
    EXPECT_EQ(tag(embedded::inter_font()), "OTTO");
    EXPECT_EQ(tag(embedded::jetbrains_mono_font()), std::string("\0\1\0\0", 4));
    EXPECT_EQ(tag(embedded::symbola_font()), std::string("\0\1\0\0", 4));
}

}  // namespace
}  // namespace tessar::app
