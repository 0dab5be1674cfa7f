#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace toolkit {

// Stretched pictures computed when the program is built: the build stretches
// the stretched pictures of every screen, as they are drawn at zoom 1 on
// screens of one device pixel per pixel, with stretchPicture, and
// stores their pixels as they are in one uncompressed resource. A stretched
// picture then costs no decoding and no scaling where its pixels are stored.
//
// A stretched picture's pixels depend on the picture, on whether its "@2x"
// render is drawn (loadPicture's choice: above one device pixel per layout
// pixel) and on the size it is stretched to; that is what a stored picture is
// found by.
struct StoredPicture {
    QString asset;
    bool doubleRender = false;
    QImage pixels; // its size is the stretched size, in device pixels
};

// The stretched picture: its stored pixels when the build stored them,
// computed by stretchPicture otherwise (another zoom, another density, or a
// size no screen has at zoom 1).
QPixmap stretchedPicture(const QString &asset, qreal ratio, QSize target);

// Only the stored pixels, marked with `ratio`, copied out of the program's
// resources (whose pages then leave memory again) as a decoded picture would
// be. Null when none are stored for that picture, render and size, or when this platform would hold them in
// pixmaps of another format than the build's (then they could differ).
QPixmap storedStretchedPicture(const QString &asset, qreal ratio, QSize target);

// Every stored picture, its pixels read in place.
QList<StoredPicture> storedStretchedPictures();

// The resource file that holds `pictures` (written by the build's tool).
// An empty array when a picture cannot be stored: an asset name too long, an
// image too large.
QByteArray packStretchedPictures(const QList<StoredPicture> &pictures);

// Where the build puts that file among the resources.
QString storedStretchedPicturesPath();

} // namespace toolkit
