#pragma once

#include <QList>
#include <QString>

// Where the top-left corner of a device picture of the Test 2 board lies, in
// client twips; the picture is known by its control name.
struct PicturePosition {
    QString name;
    float left = 0;
    float top = 0;
};

// The score of a board and the result screen that shows it.
struct Test2Mark {
    int score = 0;
    QString screen;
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

// The result screen for a score: five2, four2, three2 or two2.
QString test2ResultScreen(int score);

Test2Mark markTest2Board(const QList<PicturePosition> &pictures);
