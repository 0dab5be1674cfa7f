#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace toolkit {

// The picture of a resource file (":/pictures/NAME"), decoded afresh on every
// call: nothing is kept, the compressed bytes stay in the binary's resources.
// Where `ratio` (the device pixel ratio it is drawn at) is above 1 the "@2x"
// render is picked when the resources hold one; it comes marked with ratio 2.
QPixmap loadPicture(const QString &asset, qreal ratio);

QString pictureResourcePath(const QString &asset);

// The picture of one resource file (a path from pictureResourcePath), decoded
// by the image reader of the format its suffix names.
QImage readPicture(const QString &path);

// The picture of a resource file stretched to `target` device pixels, as a
// stretched picture control draws it: loadPicture's picture, smoothly scaled,
// marked with `ratio`. Null when the file holds no picture.
QPixmap stretchPicture(const QString &asset, qreal ratio, QSize target);

} // namespace toolkit
