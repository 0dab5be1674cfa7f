#include "toolkit/pictures.h"

#include "toolkit/librarypages.h"
#include "toolkit/storedpictures.h"
#include "toolkit/zoom.h"

#include <QFile>
#include <QImageReader>
#include <QResource>

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {

// The spans of the program's read-only memory that hold pictures, one per
// set of resource files (each density's pictures, the stored stretched
// ones): the files of one set lie one after the other.
using Span = std::pair<quintptr, quintptr>;

// A resource folder's names, without a directory iterator's file system layer.
struct ResourceFolder : QResource {
    using QResource::QResource;
    using QResource::children;
};

QList<Span> pictureSpans()
{
    QList<Span> files;
    const auto add = [&files](const QString &path) {
        const QResource resource(path);
        if (resource.isValid() && resource.data()
            && resource.compressionAlgorithm() == QResource::NoCompression)
            files.append({quintptr(resource.data()), quintptr(resource.data()) + quintptr(resource.size())});
    };
    const QString folder = pictureResourcePath(QString());
    for (const QString &name : ResourceFolder(folder).children())
        add(folder + name);
    add(storedStretchedPicturesPath());
    std::sort(files.begin(), files.end());
    QList<Span> spans;
    // A resource file's bytes follow its 4-byte length, after the previous file.
    constexpr quintptr kGap = 16;
    for (const Span &file : files) {
        if (!spans.isEmpty() && file.first <= spans.last().second + kGap)
            spans.last().second = std::max(spans.last().second, file.second);
        else
            spans.append(file);
    }
    return spans;
}

} // namespace

void releaseReadPages(const void *data, qsizetype size)
{
#if defined(Q_OS_LINUX)
    const auto release = [](Span range) {
        releaseReadOnlyPages(reinterpret_cast<const void *>(range.first),
                             qsizetype(range.second - range.first));
    };
    // Finding the spans reads every file's length, and so brings pages of
    // every span in: they all go again at once.
    static const QList<Span> spans = [&release] {
        const QList<Span> found = pictureSpans();
        for (const Span &span : found)
            release(span);
        return found;
    }();
    // Reading a page brings its neighbours in too (the kernel maps a run of
    // pages around each page it reads in): the whole span of pictures the
    // bytes belong to is let go, never anything outside it.
    Span range{quintptr(data), quintptr(data) + quintptr(size)};
    for (const Span &span : spans)
        if (span.first <= range.first && range.second <= span.second)
            range = span;
    release(range);
#else
    // Nothing to give back there: the spans are not even looked for.
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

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
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QString chosen = path;
    // Above one device pixel per layout pixel the double render is drawn.
    if (ratio * zoom() > 1.0) {
        const QString doubled = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        if (QFile::exists(doubled))
            chosen = doubled;
    }
    // No QPixmap::load, which would keep a copy in the global pixmap cache.
    return QPixmap::fromImage(readPicture(chosen));
}

QPixmap stretchPicture(const QString &asset, qreal ratio, QSize target)
{
    const QPixmap decoded = loadPicture(asset, ratio);
    if (decoded.isNull())
        return decoded;
    QPixmap stretched = decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    stretched.setDevicePixelRatio(ratio);
    return stretched;
}

} // namespace toolkit
