#pragma once

#include "screens/common/palette.h"
#include "toolkit/layout.h"

// The controls that information screens share, so that each table gives only
// what differs: name, rectangle and text.
namespace infostyle {

using toolkit::ControlKind;
using toolkit::ControlRect;
using toolkit::ControlDesc;
using toolkit::TextAlign;

// A label in the default format: Comic Sans MS 15.75 pt, black, transparent.
inline ControlDesc label(const char *name, ControlRect rect, const char *text,
                         TextAlign align = TextAlign::Centre)
{
    return {.kind = ControlKind::Label, .name = name, .rect = rect, .text = text,
            .font = toolkit::kComic1575, .align = align};
}

inline ControlDesc leftLabel(const char *name, ControlRect rect, const char *text)
{
    return label(name, rect, text, TextAlign::Left);
}

// The name of a device kind: centred, dark green.
inline ControlDesc kindLabel(const char *name, ControlRect rect, const char *text)
{
    ControlDesc desc = label(name, rect, text);
    desc.fg = palette::kDeviceKindText;
    return desc;
}

inline ControlDesc picture(const char *name, ControlRect rect, const char *asset, bool stretch,
                           const char *accessibleName, const char *accessibleDescription)
{
    return {.kind = ControlKind::Picture, .name = name, .rect = rect,
            .picture = {.asset = asset, .stretch = stretch,
                        .accessibleName = accessibleName,
                        .accessibleDescription = accessibleDescription}};
}

// "Назад" of the device screens: light yellow, 1455 × 735, 14.25 pt.
inline ControlDesc backButton(ControlRect rect, toolkit::FontDesc font = toolkit::kComic1425)
{
    return {.kind = ControlKind::Button, .name = "command1", .rect = rect, .text = "Назад",
            .font = font, .bg = palette::kBackButton, .tab = 0};
}

} // namespace infostyle
