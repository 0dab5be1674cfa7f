#pragma once

#include <QPixmap>
#include <QString>

namespace toolkit {

// The picture of a resource file (":/pictures/NAME"), decoded once per run and
// shared by every control that shows it. On high-density screens the "@2x"
// render is picked when the resources hold one.
QPixmap loadPicture(const QString &asset);

QString pictureResourcePath(const QString &asset);

} // namespace toolkit
