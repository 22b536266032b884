#!/usr/bin/env bash
# Draws the program's icons into tessar-app/assets/ (or the folder given):
#   icon.png   256 x 256 RGBA, the window icon compiled into the program;
#   icon.ico   the Windows icon resource: 16, 24, 32, 48, 64 and 256 px images (the 256 px one is
#              icon.png as it is, the others are drawn at their own size).
# The motif is a network being split into subnets: one block, then its halves, quarters and eighths,
# on a blue tile. Small sizes draw fewer rows and keep at least a pixel between blocks, so they stay
# readable. Needs ImageMagick. The output carries no time stamps, so a rerun gives the same files.
set -euo pipefail
out_dir="${1:-$(dirname "$0")/../tessar-app/assets}"

# The drawing commands for one size, one per line, in the 256 px design's units scaled to the size:
# rows of blocks, row r holding 2^r blocks across the same width, each block a "subnet" of the row
# above, and the one block picked out as the map outlines a selected subnet.
draw_commands() {
    local size="$1" rows
    if ((size <= 16)); then rows=2; elif ((size <= 32)); then rows=3; else rows=4; fi
    awk -v size="$size" -v rows="$rows" '
        function p(v) { return sprintf("%.6g", v * k) }
        function max(a, b) { return a > b ? a : b }
        BEGIN {
            k = size / 256; pixel = 1 / k
            left = 40; width = 176; top = 52; bottom = 202
            gap = max(6, pixel); vgap = max(10, 1.5 * pixel)
            height = (bottom - top - (rows - 1) * vgap) / rows
            split("#ffffff #dcecff #b6d6ff #8fc0ff", fills, " ")
            # Later rows are lighter, like longer prefixes on the subnet map.
            for (r = 0; r < rows; r++) {
                n = 2 ^ r
                y0 = top + r * (height + vgap); y1 = y0 + height
                print "-fill"; print fills[r + 1]
                for (i = 0; i < n; i++) {
                    x0 = left + int(i * (width + gap) / n)
                    x1 = left + int((i + 1) * (width + gap) / n) - gap
                    print "-draw"
                    print "roundrectangle " p(x0) "," p(y0) " " p(x1) "," p(y1) " " p(5) "," p(5)
                }
            }
            # The outline around the first block of the last row.
            stroke = max(4, pixel); pad = 0.75 * stroke
            x1 = left + int((width + gap) / (2 ^ (rows - 1))) - gap
            print "-fill"; print "none"; print "-stroke"; print "#f28e2b"
            print "-strokewidth"; print p(stroke)
            print "-draw"
            print "roundrectangle " p(left - pad) "," p(y0 - pad) " " p(x1 + pad) "," p(y1 + pad) " " p(6) "," p(6)
        }'
}

# draw SIZE FILE: one PNG of the icon at SIZE x SIZE.
draw() {
    local size="$1" file="$2" k corner
    k="$(awk -v s="$size" 'BEGIN { print s / 256 }')"
    local draw_args=()
    mapfile -t draw_args < <(draw_commands "$size")
    # The tile: 8 px in from each edge, corner radius 44 (at 256 px).
    corner="$(awk -v k="$k" 'BEGIN { printf "%.6g,%.6g %.6g,%.6g %.6g,%.6g", 8*k, 8*k, 247*k, 247*k, 44*k, 44*k }')"
    convert -size "${size}x${size}" gradient:"#3b8af0-#1d4f9c" \
        \( -size "${size}x${size}" xc:none -fill white -draw "roundrectangle $corner" \) \
        -alpha set -compose DstIn -composite -compose Over \
        "${draw_args[@]}" \
        -strip -define png:exclude-chunks=date,time -define png:color-type=6 -depth 8 \
        "PNG32:$file"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

draw 256 "$out_dir/icon.png"
echo "wrote $out_dir/icon.png"

images=()
for size in 16 24 32 48 64; do
    draw "$size" "$work/icon-$size.png"
    images+=("$work/icon-$size.png")
done
# ImageMagick keeps a 256 px image as PNG inside the .ico and stores the smaller ones as bitmaps.
convert "${images[@]}" "$out_dir/icon.png" -define png:exclude-chunks=date,time "$out_dir/icon.ico"
echo "wrote $out_dir/icon.ico"
