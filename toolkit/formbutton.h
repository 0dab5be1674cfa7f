#pragma once

#include <QAbstractButton>
#include <QColor>

namespace toolkit {

// A command button in graphical style: raised 3-D face in its own background
// colour, caption centred and wrapped within the button.
class FormButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FormButton(QWidget *parent = nullptr);

    void setBackground(const QColor &colour);
    QColor background() const { return m_background; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_background;
};

} // namespace toolkit
