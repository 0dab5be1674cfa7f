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

// The render of a picture made for exactly `target` device pixels, where the
// resources hold one: for "NAME.EXT", "NAME-WxH.EXT" is drawn from the same
// drawing at W×H pixels and "NAME-WxH@2x.EXT" at twice that. Empty otherwise.
QString sizedRenderPath(const QString &asset, QSize target);

// The picture of a resource file stretched to `target` device pixels, as a
// stretched picture control draws it, marked with `ratio`: the render made for
// that size where there is one (see sizedRenderPath), otherwise loadPicture's
// picture smoothly scaled. Null when the file holds no picture.
QPixmap stretchPicture(const QString &asset, qreal ratio, QSize target);

} // namespace toolkit
