#include "toolkit/focusmark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// The room for a caption beside an indicator. A caption of one word wider than
// the room (Test 1's rank "7", whose option is narrower than the others) takes
// what it lacks from the gap between the indicator and the text, up to the
// whole gap (the glyph's own side bearing still parts them): the control keeps
// its place and size, and a caption that fits stays where it always was.
// The indicator's rectangle is asked of the base style only when the caption
// does not fit.
QRect roomForOneWord(QRect room, QStyle::SubElement indicator, const QStyleOption *option,
                     const QWidget *widget, const QStyle *base)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || option->direction != Qt::LeftToRight || button->text.isEmpty()
        || button->text.contains(QLatin1Char(' ')) || button->text.contains(QLatin1Char('-')))
        return room;
    const int lacking = int(std::ceil(QFontMetricsF(option->fontMetrics).horizontalAdvance(button->text)))
        - room.width();
    if (lacking <= 0)
        return room;
    const int spare = room.left() - (base->subElementRect(indicator, option, widget).right() + 1);
    if (spare > 0)
        room.setLeft(room.left() - std::min(lacking, spare));
    return room;
}

} // namespace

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
        if (keyboardNavigationUsed())
            drawFocusMark(*painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect FocusMarkStyle::subElementRect(SubElement element, const QStyleOption *option,
                                     const QWidget *widget) const
{
    const QRect rect = QProxyStyle::subElementRect(element, option, widget);
    switch (element) {
    case SE_RadioButtonContents:
        return roomForOneWord(rect, SE_RadioButtonIndicator, option, widget, baseStyle());
    case SE_CheckBoxContents:
        return roomForOneWord(rect, SE_CheckBoxIndicator, option, widget, baseStyle());
    default:
        return rect;
    }
}

} // namespace toolkit
