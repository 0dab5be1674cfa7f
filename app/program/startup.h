#pragma once

class QApplication;

// Everything the screens need before the first one is built: the screen
// catalogue, the embedded fonts, one look on every machine, and the close box rule.
void prepareApplication(QApplication &app);

// Start-up proper: creates the main menu, whose Form_Load shows registration.
void startProgram();
