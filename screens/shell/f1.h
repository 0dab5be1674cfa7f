#pragma once

#include "toolkit/screen.h"

// The main menu: the bus-modular structure of a PC drawn as buttons, the two
// tests and the exit.
class F1 : public toolkit::Screen {
    Q_OBJECT
public:
    F1();
    // The screen's name, known without building its layout.
    static constexpr const char *kName = "f1";
    // Its client area in twips: the tallest of the program's windows.
    static constexpr int kClientWidth = 14700;
    static constexpr int kClientHeight = 12960;

    static toolkit::ScreenLayout screenLayout();

private:
    void command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command13_Click();
    void Command14_Click();
    void C1_Click();
};
