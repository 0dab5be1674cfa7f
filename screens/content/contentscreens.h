#pragma once

#include <QString>

namespace toolkit {
class Screen;
}

// The category menus and the information screens.
toolkit::Screen *createContentScreen(const QString &name);
