#pragma once

#include <QString>

class QWidget;

// The navigation step: hide the current screen, then show the target screen
// modelessly, creating it through the registry on its first reference. A
// target the registry does not know is refused before anything is hidden.
void navigate(QWidget *from, const QString &target);

// Shows a screen modelessly and makes it the active window.
void showScreen(const QString &name);

// The dialog behind every "Выход" button: OK ends the program, Cancel leaves
// everything as it was.
void exitConfirmation();
