#pragma once

#include "screens/test2/test2scoring.h"
#include "toolkit/screen.h"

#include <vector>

// A device picture of the board: its Tag, its control name and its home
// rectangle in the palette, where the board starts and where a reset puts it.
struct BoardPicture {
    int tag;
    const char *name;
    toolkit::ControlRect home;
    toolkit::PictureDesc picture;
};

// The board of Test 2: twelve device pictures are dragged from the palette
// into the bands of input, output, storage and transfer devices.
class Test2 : public toolkit::Screen {
    Q_OBJECT
public:
    Test2();
    static toolkit::ScreenLayout layout();
    static const std::vector<BoardPicture> &boardPictures();

    // Puts that picture back at its home position: Top first, then Left.
    void putHome(const char *name);

    void formDragDrop(QWidget *source, float x, float y) override;
    void Command13_Click();
    // Where each picture's top-left corner is now.
    QList<PicturePosition> picturePositions() const;

private:
    toolkit::FormPicture *pictureWithTag(int tag) const;
};
