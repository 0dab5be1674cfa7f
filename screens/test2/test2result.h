#pragma once

#include "screens/common/resultscreen.h"

#include "screens/test2/test2scoring.h"

#include <functional>

// What a result screen needs of the board.
struct Test2Board {
    // Puts every picture back at its home position.
    std::function<void()> reset;
    // Where each picture's top-left corner is now; empty while there is no board.
    std::function<QList<PicturePosition>()> positions;
};

// The four result screens of Test 2 (two2, three2, four2, five2).
class Test2Result : public ResultScreen {
    Q_OBJECT
public:
    Test2Result(const QString &name, Test2Board board);
    // The names of the result screens, as the program lists them.
    static QStringList names();

protected:
    // Back to the main menu with the score reset and the board reset.
    void command1_Click() override;
    int score() const override;
    int testNumber() const override { return 2; }
    QList<ResultDetail> details() const override;

private:
    Test2Board m_board;
};
