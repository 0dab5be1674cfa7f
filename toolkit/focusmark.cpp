#include "toolkit/focusmark.h"

#include <QPainter>
#include <QStyleOption>

namespace toolkit {

namespace {

bool keyboardNavigation = false;

} // namespace

void noteKeyboardNavigation()
{
    keyboardNavigation = true;
}

bool keyboardNavigationUsed()
{
    return keyboardNavigation;
}

void drawFocusMark(QPainter &painter, const QRect &rect)
{
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    if (outer.width() < 2 || outer.height() < 2)
        return;
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(outer);
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(outer);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(inner);
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.drawRect(inner);
    painter.restore();
}

FocusMarkStyle::FocusMarkStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    if (element == PE_FrameFocusRect) {
        if (keyboardNavigation)
            drawFocusMark(*painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace toolkit
