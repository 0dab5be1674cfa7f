#!/usr/bin/env python3
"""Every screen drawn by the Windows build against the Linux gallery.

usage: compare-gallery.py SCREEN-DUMP-COMMAND... -- GALLERY OUT

Runs the screen dump (the Windows one, under Wine, on the offscreen platform)
into OUT, then compares each screen with GALLERY/NAME.png (docs/screens): the
same screens, each the same size; the pixels that differ are counted and, for a
screen that differs, OUT/NAME-diff.png shows where (ImageMagick's compare).
Fails when a screen is missing on either side or has another size; prints the
differing pixels of each screen for a person to look at.
"""

import os
import subprocess
import sys


def identify(path):
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                         check=True, timeout=60).stdout.decode()
    return tuple(int(v) for v in out.split())


def main():
    split = sys.argv.index("--")
    command, (gallery, out) = sys.argv[1:split], sys.argv[split + 1:]
    os.makedirs(out, exist_ok=True)
    result = subprocess.run(command + [out], timeout=900)
    if result.returncode != 0:
        print("FAIL: the screen dump ended with %d" % result.returncode)
        return 1
    linux = sorted(f for f in os.listdir(gallery) if f.endswith(".png"))
    windows = sorted(f for f in os.listdir(out) if f.endswith(".png") and "-diff" not in f)
    problems = ["missing on Windows: " + f for f in sorted(set(linux) - set(windows))]
    problems += ["not in the Linux gallery: " + f for f in sorted(set(windows) - set(linux))]
    same = 0
    for name in sorted(set(linux) & set(windows)):
        a, b = os.path.join(gallery, name), os.path.join(out, name)
        if identify(a) != identify(b):
            problems.append("%s: %s on Linux, %s on Windows" % (name, identify(a), identify(b)))
            continue
        diff = os.path.join(out, name[:-4] + "-diff.png")
        compare = subprocess.run(["compare", "-metric", "AE", a, b, diff], capture_output=True,
                                 timeout=120)
        pixels = int(float(compare.stderr.decode().split()[0]))
        width, height = identify(a)
        if pixels == 0:
            same += 1
            os.remove(diff)
        else:
            print("%-16s %7d pixels differ (%.2f %%)" % (name, pixels, 100.0 * pixels / (width * height)))
    print("%d of %d screens the same to the pixel" % (same, len(linux)))
    for problem in problems:
        print("FAIL:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
