#pragma once

#include "screens/common/resultscreen.h"

// The four result screens of Test 2 (two2, three2, four2, five2).
class Test2Result : public ResultScreen {
    Q_OBJECT
public:
    explicit Test2Result(const QString &name);
    static bool isResultScreen(const QString &name);

    // Back to the main menu with the score reset and every picture of the
    // board at its home position.
    void command1_Click() override;

protected:
    int score() const override;
    int testNumber() const override { return 2; }
    QList<ResultDetail> details() const override;
};
