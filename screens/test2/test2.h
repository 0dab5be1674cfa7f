#pragma once

#include "screens/test2/test2scoring.h"
#include "toolkit/screen.h"

// The board of Test 2: twelve device pictures are dragged from the palette
// into the bands of input, output, storage and transfer devices. Its devices
// are the rows of boardDevices().
class Test2 : public toolkit::Screen {
    Q_OBJECT
public:
    Test2();
    // The screen's name, known without building its layout.
    static constexpr const char *kName = "Test2";

    static toolkit::ScreenLayout screenLayout();

    // Puts every picture back at its home position, in the devices' reset order.
    void reset();
    // Where each picture's top-left corner is now.
    QList<PicturePosition> picturePositions() const;
    // Moves a picture as a drop over the board's bare surface at (x, y),
    // client twips, does; the keyboard's moves are the same move.
    void formDragDrop(const toolkit::FormPicture *dragged, float x, float y);

private:
    void Command13_Click();
    toolkit::FormPicture *pictureWithTag(int tag) const;
};
