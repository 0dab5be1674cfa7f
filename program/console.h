#pragma once

#include <QString>

// The messages of a run that ends without opening the program's windows
// (--help, --version, --report, a refused option), and where they go.

// Connects the standard output and error to whoever started the program.
// Returns whether text printed there reaches them: on Linux and macOS always
// (a terminal, a pipe or a file); on Windows, where the program is a windowed
// one without a console of its own, when its output is redirected to a file
// or a pipe, or when it was started from a console window (cmd, PowerShell),
// whose console it then writes to. Call once, before printing.
bool connectOutput();

// Whether the messages of this run are read on a terminal: standard error is
// one (Linux, macOS), or, on Windows, connectOutput() found somewhere to write.
// A program started from a menu has none.
bool hasTerminal();

// Prints to the standard output or error: Russian letters reach a terminal,
// a pipe and a file whole (UTF-8; on Windows the console's own characters, or
// the ANSI code page in a file or pipe, as the program's other output).
void printOutput(const QString &text);
void printError(const QString &text);

// A message box with the text, titled title, for a run without a terminal.
// Needs an application object.
void showMessage(const QString &text, const QString &title, bool problem);

// Whether windows can open at all: on Linux and the BSDs a display is named
// (DISPLAY, WAYLAND_DISPLAY) or a platform chosen (QT_QPA_PLATFORM); over a
// plain remote shell there is none, and the browser and a message box are
// left out. Always on Windows and macOS.
bool windowsCanOpen();
