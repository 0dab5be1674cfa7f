#pragma once

#include "toolkit/screen.h"

// Registration: the pupil's surname and name and their class.
class F0 : public toolkit::Screen {
    Q_OBJECT
public:
    F0();
    static toolkit::ScreenLayout screenLayout();

private:
    void command1_Click();
};
