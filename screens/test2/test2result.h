#pragma once

#include "toolkit/screen.h"

// The four result screens of Test 2 (two2, three2, four2, five2): the pupil's
// name, the score and the mark; back to the main menu with a fresh board, or exit.
class Test2Result : public toolkit::Screen {
    Q_OBJECT
public:
    explicit Test2Result(const QString &name);
    // The layout of the result screen of that name, or an empty one for any other name.
    static toolkit::ScreenLayout layout(const QString &name);
    static bool isResultScreen(const QString &name);

    void formLoad() override;
    void command1_Click();
    void C1_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
