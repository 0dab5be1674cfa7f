#include "toolkit/pictures.h"

#include <QFile>
#include <QGuiApplication>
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
    // QPixmap loads exactly the file it is named, so the high-density render is
    // chosen here; its "@2x" name makes the reader mark it with ratio 2.
    const QString path = pictureResourcePath(asset);
    QString chosen = path;
    if (qApp->devicePixelRatio() > 1.0) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString doubled = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        if (QFile::exists(doubled))
            chosen = doubled;
    }
    QPixmap pixmap(chosen);
    cache.insert(asset, pixmap);
    return pixmap;
}

} // namespace toolkit
