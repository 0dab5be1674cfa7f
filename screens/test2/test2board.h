#pragma once

#include <limits>

// The geometry of the Test 2 board, in client twips: the window, the lines
// drawn on it and the bands they cut. The board's layout draws these lines,
// the scoring and the keyboard's moves read them, and so do the tests.

namespace test2board {

// The client area of the window.
inline constexpr int kClientWidth = 16680;
inline constexpr int kClientHeight = 12840;

// Line1: the board lies left of it, the palette of devices right of it.
inline constexpr int kBoardRight = 12480;
// Line3, along the top of the board.
inline constexpr int kTopLineRight = 12360;
// The lines between the bands of input and output, output and storage,
// storage and transfer devices.
inline constexpr int kLine2 = 3120;
inline constexpr int kLine4 = 6360;
inline constexpr int kLine5 = 9840;

// Where the processor and the RAM count as left in the palette: a Left past
// this. It overlaps the board by a hundred twips, so a picture whose Left lies
// between kPaletteBonusAfter and kBoardRight gets both the penalty for lying
// on the board and the bonus for the palette.
inline constexpr float kPaletteBonusAfter = 12379;

// One band of the board, between two lines: its top and its bottom (the
// window's edges for the first and the last band), the label
// that names it, and the Tops of a picture's corner that count for it: above
// countsAbove and below countsBelow, both strict. The first and last bands
// have no bound on one side; a corner exactly on Line5 counts for neither of
// its bands, one exactly on Line2 or Line4 for the band below it only.
struct Band {
    int top;
    int bottom;
    const char *caption;
    float countsAbove;
    float countsBelow;
};

inline constexpr float kNoBound = std::numeric_limits<float>::infinity();

// Input, output, storage and transfer devices, top to bottom: the keys 1 to 4.
inline constexpr Band kBands[] = {
    {0, kLine2, "Label2", -kNoBound, kLine2},
    {kLine2, kLine4, "Label3", kLine2 - 1, kLine4},
    {kLine4, kLine5, "Label4", kLine4 - 1, kLine5},
    {kLine5, kClientHeight, "Label5", kLine5, kNoBound},
};

} // namespace test2board
