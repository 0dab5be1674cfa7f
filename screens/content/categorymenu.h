#pragma once

#include "toolkit/screen.h"

#include <vector>

// A category menu: a title and one button per device; every button leads to
// its target screen, except C1, which asks whether to end the program.
struct MenuButton {
    const char *name;
    const char *caption;
    toolkit::ControlRect rect;
    int tab;
    const char *target; // screen name; nullptr for the exit button
};

struct CategoryMenuEntry {
    const char *name;   // screen name; also the window caption and title
    const char *caption;
    int clientWidth;
    int clientHeight;
    toolkit::ControlRect titleRect;
    std::vector<MenuButton> buttons;
};

class CategoryMenu : public toolkit::Screen {
    Q_OBJECT
public:
    explicit CategoryMenu(const CategoryMenuEntry &entry);
    static toolkit::ScreenLayout layoutOf(const CategoryMenuEntry &entry);
};
