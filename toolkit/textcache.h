#pragma once

#include <QtGlobal>

class QPainter;
class QRect;
class QString;

namespace toolkit {

// Draws `text` in `rect` exactly as QPainter::drawText(rect, flags, text)
// does, with the painter's font and pen, but keeps the laid-out text: the
// next drawing of the same text in a rectangle of the same size, with the same
// font and flags, skips shaping and line breaking and only draws the glyphs.
// Text that needs what the kept layouts do not handle (mnemonics shown or
// hidden around '&', tabs, right alignment, justification, decorated fonts,
// right-to-left text) is drawn by QPainter::drawText itself.
void drawLaidOutText(QPainter &painter, const QRect &rect, int flags, const QString &text);

// Drops every kept layout (the tests compare a first drawing with a later one).
void forgetLaidOutText();

// How many times a text has been laid out afresh rather than drawn from a kept
// layout: laying a text out reads the font's bytes.
quint64 textsLaidOut();

} // namespace toolkit
