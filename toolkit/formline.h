#pragma once

#include <QWidget>

namespace toolkit {

// A one-pixel line drawn on the window's surface. It takes no input: the mouse
// and drops pass through it to the screen.
class FormLine : public QWidget {
    Q_OBJECT
public:
    FormLine(QPoint from, QPoint to, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_from;
    QPoint m_to;
};

} // namespace toolkit
