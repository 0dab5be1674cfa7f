#pragma once

#include "screens/common/resultscreen.h"

// The four result screens of Test 2 (two2, three2, four2, five2).
class Test2ResultScreen : public ResultScreen {
    Q_OBJECT
public:
    // name: "two2", "three2", "four2" or "five2".
    explicit Test2ResultScreen(const QString &name);
    // The names of the result screens, as the program lists them.
    static QStringList names();
    // The name of the result screen that gives that mark (2 to 5).
    static QString forMark(int mark);
};
