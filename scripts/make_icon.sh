#!/usr/bin/env bash
# Draws the window icon, tessar-app/assets/icon.png: 256 x 256 RGBA. The motif is a network being
# split into subnets: one block, then its two halves, four quarters and eight eighths, on a blue tile.
# Needs ImageMagick. The output carries no time stamps, so a rerun gives the same file.
set -euo pipefail
out="${1:-$(dirname "$0")/../tessar-app/assets/icon.png}"

draw=()
# Rows of blocks: row r holds 2^r blocks across the same width, each block a "subnet" of the row above.
left=40 width=176 gap=6 height=30 top=52
for r in 0 1 2 3; do
    n=$((1 << r))
    y0=$((top + r * (height + 10)))
    y1=$((y0 + height))
    # Later rows are lighter, like longer prefixes on the subnet map.
    case $r in
        0) fill="#ffffff" ;;
        1) fill="#dcecff" ;;
        2) fill="#b6d6ff" ;;
        3) fill="#8fc0ff" ;;
    esac
    for ((i = 0; i < n; i++)); do
        x0=$((left + i * (width + gap) / n))
        x1=$((left + (i + 1) * (width + gap) / n - gap))
        draw+=(-fill "$fill" -draw "roundrectangle $x0,$y0 $x1,$y1 5,5")
    done
done
# The one block picked out, as the map outlines a selected subnet.
draw+=(-fill none -stroke "#f28e2b" -strokewidth 4 -draw "roundrectangle 37,169 59,205 6,6")

convert -size 256x256 gradient:"#3b8af0-#1d4f9c" \
    \( -size 256x256 xc:none -fill white -draw "roundrectangle 8,8 247,247 44,44" \) \
    -alpha set -compose DstIn -composite -compose Over \
    "${draw[@]}" \
    -strip -define png:exclude-chunks=date,time -define png:color-type=6 -depth 8 \
    "PNG32:$out"
echo "wrote $out"
