#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace toolkit {

// A colour as the layouts give it: 0x00BBGGRR, or 0x80000000 plus a system colour index.
using ColorRef = std::uint32_t;

inline constexpr ColorRef kSystemColourFlag = 0x80000000u;
inline constexpr ColorRef kButtonFace = 0x8000000Fu;
inline constexpr ColorRef kHighlightText = 0x8000000Eu;

QColor toQColor(ColorRef ref);

// "0x0080C0FF": the form the layouts and the screen dump use.
QString colorRefString(ColorRef ref);

} // namespace toolkit
