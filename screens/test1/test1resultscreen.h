#pragma once

#include "toolkit/screen.h"

// The four result screens of Test 1 (two, Three, Four, five): the mark's
// picture, the pupil's name, the score and the mark sentence.
class Test1ResultScreen : public toolkit::Screen {
    Q_OBJECT
public:
    // name: "two", "Three", "Four" or "five".
    explicit Test1ResultScreen(const QString &name);
    static bool isResultScreen(const QString &name);
    static toolkit::ScreenLayout layout(const QString &name);

    // Fills the name and the score; runs at every showing, not only the first.
    void formLoad() override;
    void command1_Click();
    void C1_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
