#pragma once

#include "toolkit/screen.h"

// An information screen about a device or an architecture topic: a layout
// with one button, command1, that leads back to returnTo.
struct InfoScreenEntry {
    toolkit::ScreenLayout layout;
    const char *returnTo;
};

class InfoScreen : public toolkit::Screen {
    Q_OBJECT
public:
    explicit InfoScreen(InfoScreenEntry entry);

private:
    void command1_Click();
    QString m_returnTo;
};
