#include "toolkit/storedpictures.h"

#include "toolkit/pictures.h"
#include "toolkit/zoom.h"

#include <QResource>

#include <algorithm>
#include <cstring>
#include <limits>

namespace toolkit {

namespace {

// The file: a header, one record per picture, then each picture's rows as
// QImage holds them, every block starting on a 16-byte boundary so that the
// rows can be read as an image where they lie in the program.
constexpr char kMagic[8] = {'S', 'T', 'R', 'E', 'T', 'C', 'H', '1'};
constexpr qsizetype kAlign = 16;

struct Header {
    char magic[8];
    quint32 count;
    quint32 reserved;
};

struct Record {
    char asset[48]; // UTF-8, zero-padded
    quint32 doubleRender;
    quint32 width;
    quint32 height;
    quint32 format;
    quint32 bytesPerLine;
    quint32 offset; // of the rows, from the start of the file
};

static_assert(sizeof(Header) == 16 && sizeof(Record) == 72);

qsizetype aligned(qsizetype size)
{
    return (size + kAlign - 1) / kAlign * kAlign;
}

// The stored file as it lies in the program; read on the first stretched
// picture drawn, not at start-up.
struct Store {
    const uchar *data = nullptr;
    qint64 size = 0;
    const Record *records = nullptr;
    quint32 count = 0;
};

const Store &store()
{
    static const Store loaded = [] {
        Store s;
        const QResource resource(storedStretchedPicturesPath());
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            return s;
        const uchar *data = resource.data();
        const qint64 size = resource.size();
        if (size < qint64(sizeof(Header)) || quintptr(data) % alignof(Record) != 0)
            return s;
        Header header;
        std::memcpy(&header, data, sizeof header);
        if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0
            || qint64(sizeof(Header)) + qint64(header.count) * qint64(sizeof(Record)) > size)
            return s;
        s.data = data;
        s.size = size;
        s.records = reinterpret_cast<const Record *>(data + sizeof(Header));
        s.count = header.count;
        return s;
    }();
    return loaded;
}

// The rows of a record, in place; null when the record does not fit the file.
QImage imageOf(const Store &s, const Record &record)
{
    const qint64 bytes = qint64(record.bytesPerLine) * record.height;
    if (qint64(record.offset) + bytes > s.size || record.format == QImage::Format_Invalid
        || record.format >= QImage::NImageFormats || record.offset % kAlign != 0)
        return {};
    return QImage(s.data + record.offset, int(record.width), int(record.height),
                  int(record.bytesPerLine), QImage::Format(record.format));
}

QString assetOf(const Record &record)
{
    return QString::fromUtf8(record.asset, qsizetype(qstrnlen(record.asset, sizeof record.asset)));
}

} // namespace

QString storedStretchedPicturesPath()
{
    return QStringLiteral(":/stretched/pictures");
}

QPixmap storedStretchedPicture(const QString &asset, qreal ratio, QSize target)
{
    const Store &s = store();
    if (s.count == 0 || target.isEmpty())
        return {};
    // As loadPicture chooses its render.
    const bool doubleRender = ratio * zoom() > 1.0;
    const QByteArray name = asset.toUtf8();
    for (quint32 i = 0; i < s.count; ++i) {
        const Record &record = s.records[i];
        if (record.width != quint32(target.width()) || record.height != quint32(target.height())
            || (record.doubleRender != 0) != doubleRender
            || qstrnlen(record.asset, sizeof record.asset) != size_t(name.size())
            || std::memcmp(record.asset, name.constData(), size_t(name.size())) != 0)
            continue;
        // Copied into the process's own memory like a decoded picture, so that
        // a hidden picture's pixels are kept or given back like any other's.
        const QImage image = imageOf(s, record).copy();
        if (image.isNull())
            return {};
        QPixmap pixmap = QPixmap::fromImage(image);
        // A platform that keeps pixmaps in another format (a 16-bit display)
        // would have converted the picture before stretching it.
        if (pixmap.toImage().format() != image.format())
            return {};
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    }
    return {};
}

QPixmap stretchedPicture(const QString &asset, qreal ratio, QSize target)
{
    const QPixmap stored = storedStretchedPicture(asset, ratio, target);
    return stored.isNull() ? stretchPicture(asset, ratio, target) : stored;
}

QList<StoredPicture> storedStretchedPictures()
{
    const Store &s = store();
    QList<StoredPicture> pictures;
    for (quint32 i = 0; i < s.count; ++i) {
        const Record &record = s.records[i];
        pictures.append({assetOf(record), record.doubleRender != 0, imageOf(s, record)});
    }
    return pictures;
}

QByteArray packStretchedPictures(const QList<StoredPicture> &pictures)
{
    QList<Record> records;
    qsizetype offset = aligned(qsizetype(sizeof(Header) + sizeof(Record) * size_t(pictures.size())));
    for (const StoredPicture &picture : pictures) {
        const QByteArray name = picture.asset.toUtf8();
        const QImage &image = picture.pixels;
        const qsizetype bytes = image.sizeInBytes();
        if (name.isEmpty() || name.size() >= qsizetype(sizeof(Record::asset)) || image.isNull()
            || offset + bytes > std::numeric_limits<quint32>::max())
            return {};
        Record record{};
        std::memcpy(record.asset, name.constData(), size_t(name.size()));
        record.doubleRender = picture.doubleRender ? 1 : 0;
        record.width = quint32(image.width());
        record.height = quint32(image.height());
        record.format = quint32(image.format());
        record.bytesPerLine = quint32(image.bytesPerLine());
        record.offset = quint32(offset);
        records.append(record);
        offset = aligned(offset + bytes);
    }
    QByteArray file(offset, '\0');
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.count = quint32(records.size());
    std::memcpy(file.data(), &header, sizeof header);
    for (qsizetype i = 0; i < records.size(); ++i) {
        std::memcpy(file.data() + sizeof(Header) + sizeof(Record) * size_t(i), &records[i],
                    sizeof(Record));
        const QImage &image = pictures[i].pixels;
        std::memcpy(file.data() + records[i].offset, image.constBits(), size_t(image.sizeInBytes()));
    }
    return file;
}

} // namespace toolkit
