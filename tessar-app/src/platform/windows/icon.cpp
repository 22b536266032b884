/*
 * Turns an RGBA picture into a Win32 icon of a given square size. make_icon first checks that the
 * width and height match the pixel count, then scaled_bgra box-filters the picture to size x size
 * in BGRA order. Those bytes are copied into a top-down 32-bit DIB section whose alpha gives the
 * shape, paired with an all-zero monochrome mask for CreateIconIndirect. Both bitmaps are deleted
 * once the icon exists; the caller owns the icon.
 */
#include "platform/windows/icon.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tessar::platform::windows {
namespace {

// Scales to size x size by averaging the source pixels under each target pixel, weighted by
// alpha, so that transparent pixels do not darken the edges. Rows stay top to bottom; the
// result is BGRA, the byte order of a 32-bit DIB.
std::vector<std::uint8_t> scaled_bgra(const RgbaImage& image, int size) {
    // Zero-filled, so a target pixel whose whole block is transparent stays black with zero alpha.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const double step_x = static_cast<double>(image.width) / size;
    const double step_y = static_cast<double>(image.height) / size;
    const auto source = [&](int x, int y) {
        return image.pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                static_cast<std::size_t>(x)) * 4;
    };
    for (int ty = 0; ty < size; ++ty) {
        // Worked example, shrinking 48 rows to 32 (step 1.5): ty = 1 gives y0 = floor(1.5) = 1 and
        // y1 = ceil(3.0) = 3, so rows 1 and 2 are averaged.
        const int y0 = static_cast<int>(std::floor(ty * step_y));
        // The clamp keeps at least one source row when enlarging: for 16 rows to 32 (step 0.5), ty
        // = 1 gives y0 = 0 and y1 = max(ceil(1.0), 1) = 1. It also stops at the picture's last
        // row.
        const int y1 = std::clamp(static_cast<int>(std::ceil((ty + 1) * step_y)), y0 + 1, image.height);
        for (int tx = 0; tx < size; ++tx) {
            const int x0 = static_cast<int>(std::floor(tx * step_x));
            const int x1 =
                std::clamp(static_cast<int>(std::ceil((tx + 1) * step_x)), x0 + 1, image.width);
            double red = 0, green = 0, blue = 0, alpha = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t* p = source(x, y);
                    const double a = p[3];
                    red += p[0] * a;
                    green += p[1] * a;
                    blue += p[2] * a;
                    alpha += a;
                }
            }
            // Counts every pixel of the block, transparent ones included, so alpha is a plain
            // average while the colours are weighted by alpha.
            const double count = static_cast<double>((y1 - y0) * (x1 - x0));
            std::uint8_t* q = out.data() + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) +
                                            static_cast<std::size_t>(tx)) * 4;
            const auto channel = [](double value) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            };
            if (alpha > 0) {
                // The source is RGBA and the target BGRA, so red and blue trade places here.
                q[0] = channel(blue / alpha);
                q[1] = channel(green / alpha);
                q[2] = channel(red / alpha);
            }
            q[3] = channel(alpha / count);
        }
    }
    return out;
}

}  // namespace

HICON make_icon(const RgbaImage& image, int size) {
    // Rejects a buffer that does not hold exactly width x height pixels before anything indexes
    // into it.
    if (size <= 0 || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) *
                                   static_cast<std::size_t>(image.height) * 4) {
        return nullptr;
    }
    const std::vector<std::uint8_t> bgra = scaled_bgra(image, size);

    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = size;
    header.bV5Height = -size;  // top-down rows
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00ff0000;
    header.bV5GreenMask = 0x0000ff00;
    header.bV5BlueMask = 0x000000ff;
    header.bV5AlphaMask = 0xff000000;

    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header),
                                     DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (color == nullptr || bits == nullptr) {
        if (color != nullptr) {
            DeleteObject(color);
        }
        return nullptr;
    }
    // The 32-bit rows need no padding, so the DIB holds exactly size x size x 4 bytes, the same as
    // bgra.
    std::memcpy(bits, bgra.data(), bgra.size());

    // The alpha channel decides the shape; the monochrome mask (rows padded to 16 bits) is all
    // zero, "opaque", for the drawing paths that ignore alpha.
    const std::vector<std::uint8_t> mask_bits(static_cast<std::size_t>((size + 15) / 16) * 2 *
                                              static_cast<std::size_t>(size));
    // If the mask cannot be made, icon stays nullptr and the colour bitmap is still deleted below.
    HBITMAP mask = CreateBitmap(size, size, 1, 1, mask_bits.data());
    HICON icon = nullptr;
    if (mask != nullptr) {
        ICONINFO info{};
        info.fIcon = TRUE;
        info.hbmMask = mask;
        info.hbmColor = color;
        icon = CreateIconIndirect(&info);
        DeleteObject(mask);
    }
    DeleteObject(color);
    return icon;
}

}  // namespace tessar::platform::windows
