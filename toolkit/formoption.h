#pragma once

#include <QRadioButton>

namespace toolkit {

// An option button whose caption wraps at word boundaries beside the indicator
// when it is wider than the button, and which is chosen by a click anywhere on it.
class FormOption : public QRadioButton {
    Q_OBJECT
public:
    explicit FormOption(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

} // namespace toolkit
