#pragma once

#include "toolkit/current.h"

#include <QProxyStyle>

class QPainter;
class QRect;

namespace toolkit {

// The keyboard focus mark: a rectangle two pixels wide whose outer line is
// black dots on white and whose inner line white dots on black, so that it
// shows on every background colour, light or dark.
void drawFocusMark(QPainter &painter, const QRect &rect);

// The focus mark shows once the pupil has moved the focus with the keyboard
// (Tab or Shift+Tab) anywhere in the program; a pupil on the mouse sees the
// screens without it. A test that plays a run of the program makes its own,
// so that each run starts on the mouse (toolkit/current.h).
class KeyboardNavigation : public Current<KeyboardNavigation> {
public:
    KeyboardNavigation() = default;
    void note() { m_used = true; }
    bool used() const { return m_used; }

private:
    bool m_used = false;
};

inline void noteKeyboardNavigation()
{
    KeyboardNavigation::instance().note();
}

inline bool keyboardNavigationUsed()
{
    return KeyboardNavigation::instance().used();
}

// A style that draws the program's focus mark wherever the base style would
// draw its focus frame (check boxes, option buttons), on the control that has
// the focus, once the keyboard has moved it. A one-word caption of an option
// button or check box that its control is too narrow for comes closer to the
// indicator, so that it shows whole.
class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit FocusMarkStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
};

} // namespace toolkit
