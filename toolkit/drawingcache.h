#pragma once

#include <QtGlobal>

#include <functional>

class QPainter;
class QRect;
class QByteArray;

namespace toolkit {

// Style drawings kept between paints, given back pixel for pixel as the style
// draws them. `key` must name everything the drawing depends on besides the
// size of `rect` and the painter's density: the element, the state flags, the
// palette. `draw` paints the drawing with the painter it is given.

// A drawing made only of whole, opaque pixels (frames of aliased lines): kept
// as rectangles of one colour, whatever lies below. Returns false, having
// drawn nothing, where the drawing cannot be kept (a rotated painter, a
// drawing with partly covered pixels).
bool drawSolidKept(QPainter &painter, const QRect &rect, const QByteArray &key,
                   const std::function<void(QPainter &)> &draw);

// Any drawing, antialiased ones included: kept with the pixels it was drawn
// over, and given back where the same pixels lie below it. Returns false,
// having drawn nothing, where the painter's target cannot be read back or
// its density is fractional.
bool drawBlendedKept(QPainter &painter, const QRect &rect, const QByteArray &key,
                     const std::function<void(QPainter &)> &draw);

// Drops every kept drawing (the tests compare kept drawings with fresh ones).
void forgetKeptDrawings();

} // namespace toolkit
