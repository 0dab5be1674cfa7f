#pragma once

#include "screens/common/resultscreen.h"

// The four result screens of Test 1 (two, Three, Four, five).
class Test1ResultScreen : public ResultScreen {
    Q_OBJECT
public:
    // name: "two", "Three", "Four" or "five".
    explicit Test1ResultScreen(const QString &name);
    static bool isResultScreen(const QString &name);

    // Back to the main menu with the score reset.
    void command1_Click() override;

protected:
    int score() const override;
    int testNumber() const override { return 1; }
    QList<ResultDetail> details() const override;
};
