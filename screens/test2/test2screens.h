#pragma once

#include <QString>

namespace toolkit {
class Screen;
}

// The board of Test 2 and its result screens.
toolkit::Screen *createTest2Screen(const QString &name);
