#pragma once

#include <QString>

namespace toolkit {
class Screen;
}

// The registration screen f0 and the main menu f1.
toolkit::Screen *createShellScreen(const QString &name);
