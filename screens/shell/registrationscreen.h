#pragma once

#include "toolkit/screen.h"

// Registration: the pupil's surname and name and their class.
class RegistrationScreen : public toolkit::Screen {
    Q_OBJECT
public:
    RegistrationScreen();
    // The screen's name, known without building its layout.
    static constexpr const char *kName = "f0";

    static toolkit::ScreenLayout screenLayout();

private:
    void command1_Click();
};
