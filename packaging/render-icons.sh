#!/usr/bin/env bash
# Renders the application icon to the PNG sizes of the hicolor theme and to the
# Windows .ico, beside the SVG. Run after changing icons/computer-architecture.svg
# and commit what it writes.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
svg="$here/icons/computer-architecture.svg"
command -v rsvg-convert >/dev/null || { echo "render-icons: rsvg-convert is missing (Debian: librsvg2-bin)" >&2; exit 1; }
for size in 16 32 48 64 128 256; do
    dir="$here/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" "$svg" --output "$dir/computer-architecture.png"
done

# An .ico may hold PNG images as they are; Windows picks the size it needs.
python3 - "$here/icons" <<'PY'
import struct, sys
from pathlib import Path
icons = Path(sys.argv[1])
sizes = [16, 32, 48, 256]
images = [(icons / f"hicolor/{s}x{s}/apps/computer-architecture.png").read_bytes() for s in sizes]
header = struct.pack("<HHH", 0, 1, len(images))
offset = len(header) + 16 * len(images)
entries = b""
for size, data in zip(sizes, images):
    dim = 0 if size == 256 else size
    entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
(icons / "computer-architecture.ico").write_bytes(header + entries + b"".join(images))
PY
echo "render-icons: PNGs and .ico written under $here/icons"
