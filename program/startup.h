#pragma once

class QApplication;

// Everything the screens need before the first one is built: the screen
// catalogue, the embedded fonts, one look on every machine, and no end of the
// program when its last window hides.
void prepareApplication(QApplication &app);

// Sizes the interface for the screen the program opens on: the zoom asked
// for (1, the layouts' own size, by default), reduced where the largest window
// would not fit. Call before the first screen is built.
void chooseZoom(double wanted);

// Start-up proper: shows registration; the main menu is created when
// registration first opens it.
void startProgram();
