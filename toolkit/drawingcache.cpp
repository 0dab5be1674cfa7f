#include "toolkit/drawingcache.h"

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTransform>

#include <cmath>
#include <cstring>

namespace toolkit {

namespace {

// Antialiased edges may reach a little beyond the rectangle they are drawn in.
constexpr int kMargin = 2;
// Densities whose pixels fall on whole logical pixels every few of them
// (100 %, 125 %, 150 %, 175 %, 200 % ...).
constexpr int kLongestPeriod = 8;

bool whole(qreal value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

// Where a drawing in `rect` lands on the device: the painter maps logical
// pixels to device pixels by a density and a shift by whole logical pixels
// (a widget's place in its window). The drawing is made on its own image
// whose logical origin is `origin` (so that the density puts it on the same
// fractions of device pixels as on the device), and whose device pixels lie
// at `deviceOffset` on the device.
struct Placement {
    qreal ratio = 1;
    QPoint origin;       // widget logical pixel of the image's top left
    QPoint deviceOffset; // device pixel of the image's top left
    QSize deviceSize;    // size of the image in device pixels
    QPoint phase;        // which fraction of a device pixel the drawing starts on
};

bool place(const QPainter &painter, const QRect &rect, Placement &placement)
{
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || !painter.device())
        return false;
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (transform.m11() != ratio || transform.m22() != ratio)
        return false;
    const qreal shiftX = transform.dx() / ratio;
    const qreal shiftY = transform.dy() / ratio;
    if (!whole(shiftX) || !whole(shiftY))
        return false;
    // Within the widget: what lies outside it may not have been painted yet.
    QRect area = rect.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    const QPaintDevice *device = painter.device();
    area = area.intersected(QRect(0, 0, device->width(), device->height()));
    if (area.isEmpty())
        return false;
    const int startX = int(std::round(shiftX)) + area.x();
    const int startY = int(std::round(shiftY)) + area.y();
    // Step back from the area's corner to the nearest logical pixel that
    // starts on a whole device pixel.
    int backX = -1;
    int backY = -1;
    for (int k = 0; k < kLongestPeriod; ++k) {
        if (backX < 0 && whole(ratio * (startX - k)))
            backX = k;
        if (backY < 0 && whole(ratio * (startY - k)))
            backY = k;
    }
    if (backX < 0 || backY < 0)
        return false;
    placement.ratio = ratio;
    placement.origin = area.topLeft() - QPoint(backX, backY);
    placement.deviceOffset = QPoint(int(std::round(ratio * (startX - backX))),
                                    int(std::round(ratio * (startY - backY))));
    placement.deviceSize = QSize(int(std::ceil(ratio * (area.width() + backX))),
                                 int(std::ceil(ratio * (area.height() + backY))));
    placement.phase = QPoint(backX, backY);
    return true;
}

QByteArray fullKey(const QByteArray &key, const QRect &rect, const Placement &placement)
{
    const qint32 numbers[] = {rect.width(), rect.height(), qint32(placement.ratio * 1000), placement.phase.x(),
                              placement.phase.y()};
    QByteArray result = key;
    result.append(reinterpret_cast<const char *>(numbers), sizeof(numbers));
    return result;
}

// The drawing on an image of the placement, over `below`, as the style would
// make it on the device.
QImage drawn(QImage below, const Placement &placement, const std::function<void(QPainter &)> &draw)
{
    below.setDevicePixelRatio(placement.ratio);
    {
        QPainter painter(&below);
        painter.translate(-placement.origin);
        draw(painter);
    }
    return below;
}

struct SolidDrawing {
    bool keepable = false;
    QList<QPair<QRect, QRgb>> runs; // device pixels of the image, and their colour
};

QCache<QByteArray, SolidDrawing> &solidDrawings()
{
    static QCache<QByteArray, SolidDrawing> cache(4096);
    return cache;
}

SolidDrawing *makeSolid(const Placement &placement, const std::function<void(QPainter &)> &draw)
{
    QImage empty(placement.deviceSize, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    const QImage image = drawn(empty, placement, draw);
    auto *solid = new SolidDrawing;
    // Runs of one colour along each row, joined with the same run on the row above.
    QList<int> open; // indexes into runs that end on the row above
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QList<int> nowOpen;
        for (int x = 0; x < width;) {
            const QRgb colour = row[x];
            const int alpha = qAlpha(colour);
            if (alpha == 0) {
                ++x;
                continue;
            }
            if (alpha != 255)
                return solid; // not keepable
            int end = x + 1;
            while (end < width && row[end] == colour)
                ++end;
            int joined = -1;
            for (int index : open) {
                const auto &run = solid->runs[index];
                if (run.second == colour && run.first.left() == x && run.first.right() == end - 1) {
                    joined = index;
                    break;
                }
            }
            if (joined >= 0) {
                solid->runs[joined].first.setBottom(y);
            } else {
                solid->runs.append({QRect(x, y, end - x, 1), colour});
                joined = int(solid->runs.size()) - 1;
            }
            nowOpen.append(joined);
            x = end;
        }
        open = nowOpen;
    }
    solid->keepable = true;
    return solid;
}

struct BlendedDrawing {
    QImage below;
    QImage result;
};

// The few backgrounds each drawing was last made over.
struct BlendedDrawings {
    QList<BlendedDrawing> variants;
};

constexpr int kBlendedVariants = 4;

QCache<QByteArray, BlendedDrawings> &blendedDrawings()
{
    static QCache<QByteArray, BlendedDrawings> cache(256 * 1024);
    return cache;
}

// Whether `below` is what lies on `device` at `onDevice`, compared in place.
bool liesBelow(const QImage &device, const QRect &onDevice, const QImage &below)
{
    if (below.format() != device.format() || below.size() != onDevice.size() || device.depth() % 8 != 0)
        return false;
    const int bytesPerPixel = device.depth() / 8;
    const size_t rowBytes = size_t(onDevice.width()) * size_t(bytesPerPixel);
    for (int y = 0; y < onDevice.height(); ++y) {
        const uchar *on = device.constScanLine(onDevice.y() + y) + onDevice.x() * bytesPerPixel;
        if (std::memcmp(on, below.constScanLine(y), rowBytes) != 0)
            return false;
    }
    return true;
}

// The logical rectangle of the placement's image, for drawing it back.
QRectF logicalArea(const Placement &placement)
{
    return QRectF(QPointF(placement.origin), QSizeF(placement.deviceSize) / placement.ratio);
}

// Only a drawing painted plainly (fully opaque, over what lies below) can
// stand for the style's own.
bool placePlainly(const QPainter &painter, const QRect &rect, Placement &placement)
{
    return !rect.isEmpty() && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver && place(painter, rect, placement);
}

} // namespace

bool drawSolidKept(QPainter &painter, const QRect &rect, const QByteArray &key,
                   const std::function<void(QPainter &)> &draw)
{
    Placement placement;
    if (!placePlainly(painter, rect, placement))
        return false;
    const QByteArray cacheKey = fullKey(key, rect, placement);
    SolidDrawing *solid = solidDrawings().object(cacheKey);
    if (!solid) {
        solid = makeSolid(placement, draw);
        if (!solidDrawings().insert(cacheKey, solid, int(solid->runs.size()) + 1))
            return false;
    }
    if (!solid->keepable)
        return false;
    // Device pixels given as logical rectangles that the density maps back
    // onto exactly those pixels.
    const qreal ratio = placement.ratio;
    for (const auto &run : std::as_const(solid->runs)) {
        const QRect &r = run.first;
        painter.fillRect(QRectF(placement.origin.x() + r.x() / ratio, placement.origin.y() + r.y() / ratio,
                                r.width() / ratio, r.height() / ratio),
                         QColor::fromRgba(run.second));
    }
    return true;
}

bool drawBlendedKept(QPainter &painter, const QRect &rect, const QByteArray &key,
                     const std::function<void(QPainter &)> &draw)
{
    Placement placement;
    if (!placePlainly(painter, rect, placement))
        return false;
    // Gradients are computed from device coordinates: at a fractional density
    // the same drawing at another place may differ by a shade.
    if (!whole(placement.ratio))
        return false;
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image)
        return false;
    const QImage &device = *static_cast<QImage *>(target);
    const QRect onDevice(placement.deviceOffset, placement.deviceSize);
    if (!device.rect().contains(onDevice))
        return false;
    // What lies below decides how the drawing blends with it; pixels that
    // the painter's clip protects are given back unchanged.
    const QByteArray cacheKey = fullKey(key, rect, placement);
    BlendedDrawings *kept = blendedDrawings().object(cacheKey);
    const BlendedDrawing *found = nullptr;
    if (kept) {
        for (const BlendedDrawing &variant : std::as_const(kept->variants))
            if (liesBelow(device, onDevice, variant.below)) {
                found = &variant;
                break;
            }
    }
    if (!found) {
        const QImage below = device.copy(onDevice);
        BlendedDrawing variant{below, drawn(below, placement, draw)};
        const int cost = int(below.sizeInBytes() + variant.result.sizeInBytes());
        if (!kept) {
            kept = new BlendedDrawings;
            if (!blendedDrawings().insert(cacheKey, kept, cost * kBlendedVariants))
                return false;
        }
        if (kept->variants.size() >= kBlendedVariants)
            kept->variants.removeFirst();
        kept->variants.append(variant);
        found = &kept->variants.last();
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(logicalArea(placement), found->result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

void forgetKeptDrawings()
{
    solidDrawings().clear();
    blendedDrawings().clear();
}

} // namespace toolkit
