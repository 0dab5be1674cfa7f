#pragma once

#include "screens/test2/test2scoring.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class Test2;

// Test 2 from the keyboard. A focused picture goes into a band by the keys 1
// to 4, home by 0, and moves by the arrow keys; each of these moves is the
// move a drop at that point makes. The functions are plain so that tests call
// them directly; all rectangles are client twips.

// Where the keys 1 to 4 put a picture of that size: the first place, row by
// row from the band's top left, whose top-left corner counts for the band,
// that lies on the board inside the band and that overlaps none of the
// obstacles (the other pictures, the band captions). When the band is full,
// its first place that counts.
QPointF keyboardPlace(Test2Band band, QSizeF size, const QList<QRectF> &obstacles);

// One arrow-key move from that top-left corner by (dx, dy) twips, kept so that
// the whole picture stays in the window.
QPointF arrowMove(QPointF topLeft, QSizeF size, QPointF step, QSizeF window);

// Where a picture's top-left corner lies: 0 in the palette, 1 to 4 in the band
// of that number, -1 on the board in no band (exactly on a band line).
int boardBandAt(float left, float top);

// What a screen reader reads when the board comes up: the board's instruction
// and how to sort the pictures with the keys, in the words of its controls.
QString boardInstruction(const Test2 &board);

// Installs the keys on every picture of the board and keeps the pictures'
// accessible names saying where they are.
class BoardKeyboard : public QObject {
    Q_OBJECT
public:
    explicit BoardKeyboard(Test2 *board);

    // "Клавиатура — в полосе «Устройства ввода информации»", "… — в палитре".
    QString placeName(const QString &device, float left, float top) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QRectF> obstaclesFor(const QObject *picture) const;
    Test2 *m_board;
};
