// The whole interface zoomed: every screen built to its layout times the zoom,
// pictures drawn at their zoomed size from the render that suits the density,
// and the zoom chosen so that every window fits the screen. Run once more with
// a desktop scale of 150 % (CTest), which multiplies with the zoom.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "program/screencatalogue.h"
#include "toolkit/formpicture.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const double kZooms[] = {0.75, 0.85, 1.0, 1.5, 2.0};

// Whether a pixel length is the twips length at the zoom, within one pixel.
bool near(int pixels, double twips, double zoom)
{
    return std::abs(pixels - twips * zoom / 15.0) <= 1.0;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Bounding box, in pixels of the widget, of what it paints over a magenta
// background at the screen's density.
QRect paintedBox(QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    const QRgb background = QColor(Qt::magenta).rgb();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (background & 0xFFFFFF))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    return QRectF(QPointF(left, top) / ratio, QPointF(right + 1, bottom + 1) / ratio).toAlignedRect();
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestApplication(); }
    void zoomFitsTheScreen_data();
    void zoomFitsTheScreen();
    void largestWindowComesFromTheLayouts();
    void screenScales_data();
    void screenScales();
};

void ZoomTest::zoomFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("wanted");
    QTest::addColumn<double>("zoom");
    const double fit = std::numeric_limits<double>::infinity();
    // The tallest window (864 px) and a 40 px title bar decide on these.
    QTest::newRow("projector 1024x768") << QRect(0, 0, 1024, 768) << 1.0 << 0.83;
    QTest::newRow("laptop 1366x768") << QRect(0, 0, 1366, 768) << 1.0 << 0.83;
    QTest::newRow("laptop with a 40 px panel") << QRect(0, 40, 1366, 728) << 1.0 << 0.79;
    QTest::newRow("1280x1024 as drawn for") << QRect(0, 0, 1280, 1024) << 1.0 << 1.0;
    QTest::newRow("full HD keeps 100 %") << QRect(0, 0, 1920, 1080) << 1.0 << 1.0;
    QTest::newRow("full HD, fit") << QRect(0, 0, 1920, 1080) << fit << 1.19;
    QTest::newRow("full HD, 150 % reduced") << QRect(0, 0, 1920, 1080) << 1.5 << 1.19;
    QTest::newRow("full HD, 50 %") << QRect(0, 0, 1920, 1080) << 0.5 << 0.5;
    QTest::newRow("4K, 150 %") << QRect(0, 0, 3840, 2160) << 1.5 << 1.5;
    QTest::newRow("4K, fit") << QRect(0, 0, 3840, 2160) << fit << 2.44;
    // The widest window (1162 px) decides on a narrow screen.
    QTest::newRow("portrait 1080x1920, fit") << QRect(0, 0, 1080, 1920) << fit << 0.92;
    QTest::newRow("8K, fit stops at 300 %") << QRect(0, 0, 7680, 4320) << fit << 3.0;
    QTest::newRow("second screen to the right") << QRect(1920, 0, 1024, 768) << 1.0 << 0.83;
    QTest::newRow("no screen known") << QRect() << 1.0 << 1.0;
}

void ZoomTest::zoomFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(double, wanted);
    QFETCH(double, zoom);
    const QSize largest = largestClientTwips();
    const double chosen = toolkit::fittingZoom(wanted, largest, available);
    QCOMPARE(chosen, zoom);
    if (available.isEmpty())
        return;
    // The largest window with its frame lies whole on the screen...
    const QSize window = QSize(int(std::lround(largest.width() * chosen / 15)),
                               int(std::lround(largest.height() * chosen / 15)))
        + toolkit::kFrameAllowance;
    QVERIFY2(window.width() <= available.width() && window.height() <= available.height(),
             qPrintable(QString("%1x%2").arg(window.width()).arg(window.height())));
    // ...and one percent more would not fit, unless the zoom asked for is reached.
    if (chosen < std::min(wanted, toolkit::kMaxZoom)) {
        const double more = chosen + 0.01;
        QVERIFY(largest.width() * more / 15 + toolkit::kFrameAllowance.width() > available.width()
                || largest.height() * more / 15 + toolkit::kFrameAllowance.height()
                    > available.height());
    }
}

void ZoomTest::largestWindowComesFromTheLayouts()
{
    ProgramFixture program;
    QSize largest;
    for (const QString &name : ScreenRegistry::names())
        largest = largest.expandedTo(QSize(program.screen(name)->layout().window.clientWidth,
                                           program.screen(name)->layout().window.clientHeight));
    QCOMPARE(largestClientTwips(), largest);
}

void ZoomTest::screenScales_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("screen");
    for (double zoom : kZooms)
        for (const QString &name : ScreenRegistry::names())
            QTest::addRow("%g %s", zoom, qPrintable(name)) << zoom << name;
}

// Every control's rectangle is its layout's times the zoom, within a pixel;
// each picture shows the render suited to the density and fills the size the
// zoom gives it.
void ZoomTest::screenScales()
{
    QFETCH(double, zoom);
    QFETCH(QString, screen);

    const toolkit::Zoom zoomed(zoom);
    ProgramFixture program;
    toolkit::Screen *window = program.screen(screen);
    QVERIFY(window);
    const toolkit::WindowDesc &desc = window->layout().window;
    QVERIFY2(near(window->width(), desc.clientWidth, zoom) && near(window->height(), desc.clientHeight, zoom),
             qPrintable(describe(window->rect())));

    const bool dense = qApp->devicePixelRatio() * zoom > 1.0;
    for (const toolkit::ControlDesc &control : window->layout().controls) {
        QWidget *widget = window->control(QString::fromUtf8(control.name));
        QVERIFY2(widget, control.name);
        const QRect got = widget->geometry();
        const toolkit::ControlRect &r = control.rect;
        bool fits = false;
        if (control.kind == toolkit::ControlKind::Line) {
            // A line's box runs from one end to the other, one pixel thick.
            fits = near(got.left(), std::min(r.left, r.width), zoom)
                && near(got.top(), std::min(r.top, r.height), zoom)
                && near(got.right(), std::max(r.left, r.width), zoom)
                && near(got.bottom(), std::max(r.top, r.height), zoom);
        } else {
            fits = near(got.x(), r.left, zoom) && near(got.y(), r.top, zoom)
                && near(got.width(), r.width, zoom) && near(got.height(), r.height, zoom);
        }
        QVERIFY2(fits, qPrintable(QString("%1 at %2").arg(control.name, describe(got))));

        if (control.kind != toolkit::ControlKind::Picture || !control.picture.asset)
            continue;
        auto *picture = qobject_cast<toolkit::FormPicture *>(widget);
        QVERIFY(picture);
        QCOMPARE(picture->pixmap().devicePixelRatio(), dense ? 2.0 : 1.0);
        const QSize natural =
            QImageReader(toolkit::pictureResourcePath(QString::fromUtf8(control.picture.asset))).size();
        const QSize drawn = control.picture.stretch
            ? picture->size()
            : QSize(int(std::lround(natural.width() * zoom)),
                    int(std::lround(natural.height() * zoom)))
                  .boundedTo(picture->size());
        const QRect painted = paintedBox(picture);
        QVERIFY2(painted.topLeft() == QPoint(0, 0) && std::abs(painted.width() - drawn.width()) <= 1
                     && std::abs(painted.height() - drawn.height()) <= 1,
                 qPrintable(QString("%1 painted %2, expected %3x%4")
                                .arg(control.name, describe(painted))
                                .arg(drawn.width())
                                .arg(drawn.height())));
    }
}

QTEST_MAIN(ZoomTest)
#include "test_zoom.moc"
