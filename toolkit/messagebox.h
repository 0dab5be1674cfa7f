#pragma once

#include "toolkit/current.h"

#include <QString>

class QWidget;

namespace toolkit {

// The buttons of a message box: OK alone, or OK and "Отмена".
enum class MessageButtons { Ok, OkCancel };

// The icon of a message box.
enum class MessageIcon { None, Critical, Warning };

// What a message box shows besides its texts.
struct MessageBoxKind {
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    friend bool operator==(const MessageBoxKind &, const MessageBoxKind &) = default;
};

// The two kinds the program shows: a warning to read and close, and the
// question whether to end the program.
inline constexpr MessageBoxKind kWarningBox{MessageButtons::Ok, MessageIcon::Warning};
inline constexpr MessageBoxKind kConfirmationBox{MessageButtons::OkCancel, MessageIcon::Critical};

// The answer to a message box.
enum class MessageAnswer { Ok, Cancel };

class RealDesktop;

// The two operations that reach outside the screens: the modal message box and
// the end of the program, behind one class that stands for the desktop the
// program runs on. The program's is the real one; a test makes its own, which
// serves while it lives (toolkit/current.h), so that nothing blocks on a
// dialog and nothing ends the test runner.
class Desktop : public Current<Desktop, RealDesktop> {
public:
    virtual ~Desktop() = default;
    // Modal. Closing the box counts as Cancel where there is one, OK otherwise.
    virtual MessageAnswer messageBox(const QString &prompt, MessageBoxKind kind, const QString &title) = 0;
    // Ends the program at once.
    virtual void endProgram() = 0;
};

// Qt's message box and the end of Qt's event loop.
class RealDesktop final : public Desktop {
public:
    MessageAnswer messageBox(const QString &prompt, MessageBoxKind kind, const QString &title) override;
    void endProgram() override;
};

// The desktop that serves now: Desktop::instance().
inline Desktop &desktop()
{
    return Desktop::instance();
}

} // namespace toolkit
