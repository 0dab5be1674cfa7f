#pragma once

#include <QProxyStyle>

class QPainter;
class QRect;

namespace toolkit {

// The keyboard focus mark: a rectangle two pixels wide whose outer line is
// black dots on white and whose inner line white dots on black, so that it
// shows on every background colour, light or dark.
void drawFocusMark(QPainter &painter, const QRect &rect);

// A style that draws the program's focus mark wherever the base style would
// draw its focus frame (check boxes, option buttons), whenever the control
// has the focus.
class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit FocusMarkStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

} // namespace toolkit
