#include "toolkit/pictures.h"

#include "toolkit/zoom.h"

#include <QFile>
#include <QImageReader>

namespace toolkit {

namespace {

// "NAME.EXT" with `text` put before its suffix: "NAMEtext.EXT".
QString beforeSuffix(const QString &path, const QString &text)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + text + path.mid(dot);
}

} // namespace

QString pictureResourcePath(const QString &asset)
{
    return QStringLiteral(":/pictures/") + asset;
}

QImage readPicture(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = path.mid(dot + 1);
    // Only the decoder of the format the suffix names: a reader left to detect
    // the format loads every image plugin in turn to ask it.
    QImageReader reader(path, suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap loadPicture(const QString &asset, qreal ratio)
{
    // The reader loads exactly the file it is named, so the high-density render
    // is chosen here; its "@2x" name makes it marked with ratio 2.
    const QString path = pictureResourcePath(asset);
    QString chosen = path;
    // Above one device pixel per layout pixel the double render is drawn.
    if (ratio * zoom() > 1.0) {
        const QString doubled = beforeSuffix(path, QStringLiteral("@2x"));
        if (QFile::exists(doubled))
            chosen = doubled;
    }
    // No QPixmap::load, which would keep a copy in the global pixmap cache.
    return QPixmap::fromImage(readPicture(chosen));
}

QString sizedRenderPath(const QString &asset, QSize target)
{
    const QString path = pictureResourcePath(asset);
    const QString single =
        beforeSuffix(path, QStringLiteral("-%1x%2").arg(target.width()).arg(target.height()));
    if (QFile::exists(single))
        return single;
    if (target.width() % 2 == 0 && target.height() % 2 == 0) {
        const QString doubled = beforeSuffix(
            path, QStringLiteral("-%1x%2@2x").arg(target.width() / 2).arg(target.height() / 2));
        if (QFile::exists(doubled))
            return doubled;
    }
    return QString();
}

QPixmap stretchPicture(const QString &asset, qreal ratio, QSize target)
{
    // A render made for this size is drawn as it is.
    if (const QString sized = sizedRenderPath(asset, target); !sized.isEmpty()) {
        QPixmap rendered = QPixmap::fromImage(readPicture(sized));
        rendered.setDevicePixelRatio(ratio);
        return rendered;
    }
    const QPixmap decoded = loadPicture(asset, ratio);
    if (decoded.isNull())
        return decoded;
    QPixmap stretched = decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

} // namespace toolkit
