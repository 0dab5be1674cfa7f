#pragma once

#include "screens/common/resultscreen.h"

#include <functional>

// The four result screens of Test 2 (two2, three2, four2, five2).
class Test2Result : public ResultScreen {
    Q_OBJECT
public:
    // resetBoard puts every picture of the board back at its home position.
    Test2Result(const QString &name, std::function<void()> resetBoard);
    // The names of the result screens, as the program lists them.
    static QStringList names();

protected:
    // Back to the main menu with the score reset and the board reset.
    void command1_Click() override;
    int score() const override;

private:
    std::function<void()> m_resetBoard;
};
