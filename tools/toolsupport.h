#pragma once

#include <QTextStream>
#include <QtGlobal>

// What the program's build tools share.

// The tools draw without a display unless the platform is chosen.
inline void drawOffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Whether the tool was given its one argument; if not, says how to call it.
inline bool hasOneArgument(int argc, const char *usage)
{
    if (argc == 2)
        return true;
    QTextStream(stderr) << "usage: " << usage << "\n";
    return false;
}
