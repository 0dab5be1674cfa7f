#pragma once

#include "app/testfacts.h"

#include <QList>
#include <QString>

// Where the top-left corner of a device picture of the Test 2 board lies, in
// client twips; the picture is known by its control name.
struct PicturePosition {
    QString name;
    float left = 0;
    float top = 0;
};

// The score of a board and the mark for it.
struct Test2Mark {
    int score = 0;
    int mark = 2;
};

// Scores the board from the positions of its twelve pictures: +1 for each
// device whose corner lies on the board in the band of its class, and for the
// processor and the RAM +1 in the palette, -1 on the board. Pictures the board
// does not know add nothing.
int test2Score(const QList<PicturePosition> &pictures);

// Whether one device of the board is where it scores: a device of a class
// in its band on the board, the processor or the RAM left in the palette.
struct DevicePlacement {
    QString name;
    bool right = false;
};

// One entry per picture the board knows, in the order given.
QList<DevicePlacement> test2Placements(const QList<PicturePosition> &pictures);

// The mark, 2 to 5, for a score of -2..12.
int test2Mark(int score);

Test2Mark markTest2Board(const QList<PicturePosition> &pictures);

// Test 2 as the journal and its report know it: "Тест 2", scores -2..12, the
// devices by the names the board shows (and by their controls' names, which
// earlier records carry), the processor and the RAM "(в палитре)" in the
// report, the mark for a score.
TestFacts test2Facts();

// The bands of the board, numbered as the keys that choose them.
enum class Test2Band { Input = 1, Output, Storage, Transfer };

// Whether a device of that band whose top-left corner lies at (left, top)
// counts as placed in its band.
bool test2InBand(Test2Band band, float left, float top);
