#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// Message box flags: buttons plus icon.
enum MessageBoxFlags : int {
    MbOkOnly = 0,
    MbOkCancel = 1,
    MbCritical = 16,
    MbExclamation = 48,
};

// What a message box returns.
enum MessageBoxResult : int {
    IdOk = 1,
    IdCancel = 2,
};

// The two operations that reach outside the screens: the modal message box and
// the end of the program, behind one class that stands for the desktop the
// program runs on. Tests install their own so that nothing blocks on a dialog
// and nothing ends the test runner.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Modal; returns IdOk or IdCancel. Closing the box counts as Cancel where
    // there is one, OK otherwise.
    virtual int messageBox(const QString &prompt, int flags, const QString &title) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

Desktop &desktop();
// Replaces the desktop; nullptr restores the real one. Does not take ownership.
void setDesktop(Desktop *replacement);

} // namespace toolkit
