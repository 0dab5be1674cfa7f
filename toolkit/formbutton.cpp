#include "toolkit/formbutton.h"

#include "toolkit/focusmark.h"

#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace toolkit {

FormButton::FormButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FormButton::setBackground(const QColor &colour)
{
    m_background = colour;
    update();
}

QSize FormButton::sizeHint() const
{
    return size();
}

void FormButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Button, m_background);
    const bool sunken = isDown() || isChecked();
    qDrawWinButton(&painter, rect(), pal, sunken, nullptr);
    painter.fillRect(rect().adjusted(2, 2, -2, -2), m_background);

    QRect textRect = rect().adjusted(3, 3, -3, -3);
    if (sunken)
        textRect.translate(1, 1);
    painter.setPen(isEnabled() ? QColor(Qt::black) : pal.color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus() && keyboardNavigationUsed())
        drawFocusMark(painter, rect().adjusted(3, 3, -3, -3));
}

void FormButton::keyPressEvent(QKeyEvent *event)
{
    // A focused command button is pressed by Enter as well as by Space.
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace toolkit
