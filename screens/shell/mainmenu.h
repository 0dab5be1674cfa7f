#pragma once

#include "app/navigation.h"
#include "toolkit/screen.h"

#include <vector>

// The main menu: the bus-modular structure of a PC drawn as buttons, the two
// tests and the exit.
class MainMenu : public toolkit::Screen {
    Q_OBJECT
public:
    MainMenu();
    // The screen's name, known without building its layout.
    static constexpr const char *kName = "f1";
    // Its client area in twips: the tallest of the program's windows.
    static constexpr int kClientWidth = 14700;
    static constexpr int kClientHeight = 12960;

    static toolkit::ScreenLayout screenLayout();
    // Where each of its buttons leads, from the table it is built from.
    static std::vector<Route> routes();
};
