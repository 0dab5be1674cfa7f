#include "toolkit/pictures.h"

#include <QHash>

namespace toolkit {

QString pictureResourcePath(const QString &asset)
{
    return QStringLiteral(":/pictures/") + asset;
}

QPixmap loadPicture(const QString &asset)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.constFind(asset);
    if (it != cache.constEnd())
        return *it;
    // QPixmap's file loader looks for the "@2x" variant itself.
    QPixmap pixmap(pictureResourcePath(asset));
    cache.insert(asset, pixmap);
    return pixmap;
}

} // namespace toolkit
