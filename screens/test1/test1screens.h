#pragma once

#include <QString>

namespace toolkit {
class Screen;
}

// The questionnaire of Test 1 and its result screens.
toolkit::Screen *createTest1Screen(const QString &name);
