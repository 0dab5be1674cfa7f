#pragma once

#include "toolkit/layout.h"

#include <QString>

// The text a layout gives the control of that name ("" when it has none).
inline QString layoutText(const toolkit::ScreenLayout &layout, const char *name)
{
    for (const toolkit::ControlDesc &desc : layout.controls)
        if (qstrcmp(desc.name, name) == 0)
            return QString::fromUtf8(desc.text);
    return QString();
}
