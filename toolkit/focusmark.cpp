#include "toolkit/focusmark.h"

#include "toolkit/textcache.h"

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

// Enabled text in the text colour of its role, as the base style draws it.
void FocusMarkStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                  bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    if (!enabled || text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const QPen saved = painter->pen();
    if (textRole != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(textRole), saved.widthF()));
    drawLaidOutText(*painter, rect, flags, text);
    painter->setPen(saved);
}

} // namespace toolkit
