#pragma once

// The few places where Qt 5.15 and Qt 6 differ, so that the rest of the
// program is written once for both.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace toolkit {

// Text for the terminal. Qt 6 encodes local 8-bit text as UTF-8 on every Unix;
// Qt 5 follows the C library's locale, which is "C" (ASCII) until an
// application object exists, and would turn Russian letters into '?'.
inline QByteArray consoleText(const QString &text)
{
#if defined(Q_OS_WIN)
    return text.toLocal8Bit();
#else
    return text.toUtf8();
#endif
}

} // namespace toolkit
