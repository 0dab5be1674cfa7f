#include "toolkit/focusmark.h"

#include "toolkit/drawingcache.h"
#include "toolkit/textcache.h"

#include <QByteArray>
#include <QFrame>
#include <QPainter>
#include <QStyleOption>

#include <vector>

namespace toolkit {

namespace {

bool keyboardNavigation = false;

// What a style drawing depends on besides its size: the element, the state,
// every colour of the palette's current group, and what `more` adds.
QByteArray drawingKey(int kind, int element, const QStyleOption &option, std::initializer_list<int> more)
{
    // The colours of the palette drawn with last, read again only for another palette.
    static QPalette lastPalette;
    static QPalette::ColorGroup lastGroup = QPalette::NColorGroups;
    static std::vector<quint32> colours;
    if (!option.palette.isCopyOf(lastPalette) || option.palette.currentColorGroup() != lastGroup) {
        lastPalette = option.palette;
        lastGroup = option.palette.currentColorGroup();
        colours.clear();
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            colours.push_back(option.palette.color(QPalette::ColorRole(role)).rgba());
    }
    std::vector<quint32> numbers{quint32(kind), quint32(element), quint32(option.state), quint32(option.direction),
                                 quint32(lastGroup)};
    numbers.insert(numbers.end(), colours.begin(), colours.end());
    for (int number : more)
        numbers.push_back(quint32(number));
    return QByteArray(reinterpret_cast<const char *>(numbers.data()), int(numbers.size() * sizeof(quint32)));
}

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
    if ((element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) && painter) {
        const QByteArray key = drawingKey(0, int(element), *option, {});
        const auto draw = [&](QPainter &on) { QProxyStyle::drawPrimitive(element, option, &on, widget); };
        if (drawBlendedKept(*painter, option->rect, key, draw))
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == CE_ShapedFrame && painter)
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->frameShape != QFrame::NoFrame) {
            const QByteArray key = drawingKey(1, int(element), *option,
                                              {int(frame->frameShape), frame->lineWidth, frame->midLineWidth});
            const auto draw = [&](QPainter &on) { QProxyStyle::drawControl(element, option, &on, widget); };
            if (drawSolidKept(*painter, option->rect, key, draw))
                return;
        }
    QProxyStyle::drawControl(element, option, painter, widget);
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
