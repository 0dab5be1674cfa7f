#include "toolkit/pictures.h"

#include "toolkit/zoom.h"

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
    // Above one device pixel per layout pixel the double render is drawn.
    const bool dense = qApp->devicePixelRatio() * zoom() > 1.0;
    const QString key = dense ? asset + QStringLiteral("@2x") : asset;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // QPixmap loads exactly the file it is named, so the high-density render is
    // chosen here; its "@2x" name makes the reader mark it with ratio 2.
    const QString path = pictureResourcePath(asset);
    QString chosen = path;
    if (dense) {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString doubled = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        if (QFile::exists(doubled))
            chosen = doubled;
    }
    QPixmap pixmap(chosen);
    cache.insert(key, pixmap);
    return pixmap;
}

} // namespace toolkit
