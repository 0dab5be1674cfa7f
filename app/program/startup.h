#pragma once

class QApplication;

// Everything the screens need before the first one is built: the screen
// catalogue, the embedded fonts, one look on every machine, and the close box rule.
void prepareApplication(QApplication &app);

// Sizes the interface for the screen the program opens on: the zoom asked
// for (1, the layouts' own size, by default), reduced where the largest window
// would not fit. Call before the first screen is built.
void chooseZoom(double wanted);

// Start-up proper: creates the main menu, whose Form_Load shows registration.
void startProgram();
