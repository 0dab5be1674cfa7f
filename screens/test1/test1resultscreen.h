#pragma once

#include "screens/common/resultscreen.h"

// The four result screens of Test 1 (two, Three, Four, five).
class Test1ResultScreen : public ResultScreen {
    Q_OBJECT
public:
    // name: "two", "Three", "Four" or "five".
    explicit Test1ResultScreen(const QString &name);
    // The names of the result screens, as the program lists them.
    static QStringList names();
    // The name of the result screen that gives that mark (2 to 5).
    static QString forMark(int mark);
};
