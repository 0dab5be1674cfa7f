#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// A way between two screens as a menu's table states it: pressing the button
// of that name on the screen opens the target screen; no target (nullptr):
// the exit confirmation.
struct Route {
    const char *screen;
    const char *button;
    const char *target;
};

// The navigation step: hide the current screen, then show the target screen
// modelessly, creating it through the registry on its first reference. A
// target the registry does not know is refused before anything is hidden.
void navigate(QWidget *from, const QString &target);

// Makes a press on button a navigation step from the screen `from` to the
// screen target, or, with no target (nullptr), the exit confirmation: what
// the buttons of the menus do.
void leadTo(QAbstractButton *button, QWidget *from, const char *target);

// Shows a screen modelessly and makes it the active window.
void showScreen(const QString &name);

// The dialog behind every "Выход" button: OK ends the program, Cancel leaves
// everything as it was. After OK it is not shown again.
void exitConfirmation();
