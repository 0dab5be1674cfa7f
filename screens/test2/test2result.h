#pragma once

#include "screens/common/resultscreen.h"

// The four result screens of Test 2 (two2, three2, four2, five2).
class Test2Result : public ResultScreen {
    Q_OBJECT
public:
    explicit Test2Result(const QString &name);
    // The names of the result screens, as the program lists them.
    static QStringList names();
};
