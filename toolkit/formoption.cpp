#include "toolkit/formoption.h"

#include "toolkit/focusmark.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace toolkit {

FormOption::FormOption(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
}

void FormOption::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    const QRect contents = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(contents, flags, option.palette, isEnabled(), option.text, foregroundRole());

    // The mark's place needs the text laid out again: only where it shows.
    if ((option.state & QStyle::State_HasFocus) && keyboardNavigationUsed()) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = painter.boundingRect(contents, flags, option.text).adjusted(-1, 0, 1, 0)
                         .intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool FormOption::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace toolkit
