#include "toolkit/pictures.h"

#include "toolkit/librarypages.h"
#include "toolkit/storedpictures.h"
#include "toolkit/zoom.h"

#include <QFile>
#include <QImageReader>
#include <QResource>

#include <algorithm>
#include <utility>

#ifdef ARCH_DIRECT_JPEG
#include <QLibrary>

#include <csetjmp>
#include <type_traits>
#include <cstdio>

#include <jpeglib.h>
#endif

namespace toolkit {

namespace {

#ifdef ARCH_DIRECT_JPEG

// libjpeg, loaded when the first picture is decoded (as the image plugin
// would load it), so that start-up does not link one more library.
struct Jpeg {
    decltype(&jpeg_std_error) stdError = nullptr;
    decltype(&jpeg_CreateDecompress) create = nullptr;
    decltype(&jpeg_mem_src) memorySource = nullptr;
    decltype(&jpeg_read_header) readHeader = nullptr;
    decltype(&jpeg_start_decompress) start = nullptr;
    decltype(&jpeg_read_scanlines) readScanlines = nullptr;
    decltype(&jpeg_finish_decompress) finish = nullptr;
    decltype(&jpeg_destroy_decompress) destroy = nullptr;
};

const Jpeg *jpegLibrary()
{
    static const Jpeg *const loaded = [] () -> const Jpeg * {
        // The library's file name carries the major version of its interface
        // (62 for the libjpeg 6b interface, 8 for 80).
        QLibrary library(QStringLiteral("jpeg"),
                         JPEG_LIB_VERSION >= 70 ? JPEG_LIB_VERSION / 10 : JPEG_LIB_VERSION);
        if (!library.load())
            return nullptr;
        static Jpeg jpeg;
        const auto get = [&library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            return function != nullptr;
        };
        const bool complete = get(jpeg.stdError, "jpeg_std_error")
            && get(jpeg.create, "jpeg_CreateDecompress") && get(jpeg.memorySource, "jpeg_mem_src")
            && get(jpeg.readHeader, "jpeg_read_header")
            && get(jpeg.start, "jpeg_start_decompress")
            && get(jpeg.readScanlines, "jpeg_read_scanlines")
            && get(jpeg.finish, "jpeg_finish_decompress")
            && get(jpeg.destroy, "jpeg_destroy_decompress");
        return complete ? &jpeg : nullptr;
    }();
    return loaded;
}

// libjpeg reports a damaged file by calling error_exit, which must not return.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leaveDecoding(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) { }

// Decodes a colour JPEG straight into 32-bit rows, with libjpeg's default
// (accurate) settings, which are those the image plugin uses: the pixels are
// the same, without looking up and loading the plugin. Anything else (a
// grey or CMYK picture, a damaged file, no libjpeg) returns false and *image
// is left null. Only plain data lives in this frame across setjmp; the image
// is the caller's.
bool decodeColourJpeg(const uchar *bytes, qsizetype size, QImage *image)
{
    const Jpeg *jpeg = jpegLibrary();
    if (!jpeg)
        return false;
    jpeg_decompress_struct info{};
    JpegError error;
    info.err = jpeg->stdError(&error.manager);
    error.manager.error_exit = leaveDecoding;
    error.manager.output_message = ignoreMessage;
    // A failure from here on, creating included, comes back to this point; the
    // structure starts zeroed, so destroying it is safe at any step.
    if (setjmp(error.jump)) {
        jpeg->destroy(&info);
        *image = QImage();
        return false;
    }
    jpeg->create(&info, JPEG_LIB_VERSION, sizeof info);
    jpeg->memorySource(&info, bytes, static_cast<unsigned long>(size));
    if (jpeg->readHeader(&info, TRUE) != JPEG_HEADER_OK || info.num_components != 3
        || info.jpeg_color_space != JCS_YCbCr) {
        jpeg->destroy(&info);
        return false;
    }
    // Blue, green, red and a filler byte of 255: QImage::Format_RGB32 in memory.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg->start(&info);
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg->destroy(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg->readScanlines(&info, &row, 1);
    }
    jpeg->finish(&info);
    jpeg->destroy(&info);
    return true;
}
#endif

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
#ifdef ARCH_DIRECT_JPEG
    if (suffix == QLatin1String("jpg")) {
        QImage image;
        // The pictures are stored uncompressed in the resources: decoded in
        // place. A file outside them is read whole.
        const QResource resource(path);
        QByteArray copy;
        const uchar *bytes = resource.data();
        qsizetype size = resource.size();
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
            if (resource.isValid()) {
                copy = resource.uncompressedData();
            } else {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    copy = file.readAll();
            }
            bytes = reinterpret_cast<const uchar *>(copy.constData());
            size = copy.size();
        }
        const bool decoded = size > 0 && decodeColourJpeg(bytes, size, &image);
        // The compressed bytes are not needed again until the next decoding,
        // nor is the decoder's code (half a megabyte once loaded; most screens
        // decode nothing).
        if (copy.isNull())
            releaseReadPages(bytes, size);
        if (const Jpeg *jpeg = jpegLibrary())
            releaseLibraryPages(reinterpret_cast<const void *>(jpeg->start));
        if (decoded) {
            if (path.mid(0, dot).endsWith(QLatin1String("@2x")))
                image.setDevicePixelRatio(2);
            return image;
        }
    }
#endif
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
