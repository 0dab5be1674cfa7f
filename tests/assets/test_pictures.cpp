// Every picture a screen shows is in the resources, decodes, and has the pixel
// size the render list gives; its high-density render is exactly twice as large.
// Test 2's board draws its devices from renders made for their places.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "screens/test2/test2devices.h"
#include "toolkit/formpicture.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"
#include "toolkit/twips.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void layoutPictures_data();
    void layoutPictures();
    void damagedPicture();
    void boardRenders_data();
    void boardRenders();
};

namespace {

// The render list: each picture's file name and its size at 100 %.
QHash<QString, QSize> renderedSizes()
{
    QHash<QString, QSize> sizes;
    QFile list(QStringLiteral(PICTURE_SIZES_FILE));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return sizes;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (line.startsWith(QLatin1Char('#')) || fields.size() < 4)
            continue;
        sizes.insert(fields.at(0) + QLatin1Char('.') + fields.at(3),
                     QSize(fields.at(1).toInt(), fields.at(2).toInt()));
    }
    return sizes;
}

} // namespace

void PicturesTest::layoutPictures_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");

    const QHash<QString, QSize> sizes = renderedSizes();
    QVERIFY2(!sizes.isEmpty(), PICTURE_SIZES_FILE);
    ProgramFixture program;
    for (const QString &name : allScreenNames()) {
        toolkit::Screen *screen = program.screen(name);
        for (const toolkit::ControlDesc &desc : screen->layout().controls) {
            if (desc.kind != toolkit::ControlKind::Picture)
                continue;
            const QString control = QString::fromUtf8(desc.name);
            const toolkit::FormPicture *widget = screen->picture(control);
            const QString asset = QString::fromUtf8(desc.picture.asset ? desc.picture.asset : "");
            QTest::addRow("%s.%s", qPrintable(name), qPrintable(control))
                << asset << sizes.value(asset)
                << (widget && !widget->pixmap().isNull());
        }
    }
}

void PicturesTest::layoutPictures()
{
    QFETCH(QString, asset);
    QFETCH(QSize, size);
    QFETCH(bool, shown);

    QVERIFY2(size.isValid(), "not in the render list");
    const QString path = toolkit::pictureResourcePath(asset);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    if (asset.endsWith(QLatin1String(".bmp")))
        QCOMPARE(image.depth() >= 24, true);
    QVERIFY(shown);

    const int dot = asset.lastIndexOf(QLatin1Char('.'));
    const QString hiDpi = toolkit::pictureResourcePath(asset.left(dot) + QStringLiteral("@2x") + asset.mid(dot));
    QVERIFY2(QFile::exists(hiDpi), qPrintable(hiDpi));
    QCOMPARE(QImageReader(hiDpi).size(), size * 2);

    // The program's own decoding gives the image reader's pixels, format and
    // density, at both renders.
    for (const QString &file : {path, hiDpi}) {
        const QImage expected = QImageReader(file).read();
        const QImage decoded = toolkit::readPicture(file);
        QCOMPARE(decoded.format(), expected.format());
        QCOMPARE(decoded.devicePixelRatio(), expected.devicePixelRatio());
        QVERIFY2(decoded == expected, qPrintable(file));
    }
}

// A damaged or cut-off picture gives a null image or what the reader makes of
// it, never a crash.
void PicturesTest::damagedPicture()
{
    QFile source(toolkit::pictureResourcePath(QStringLiteral("mouse.jpg")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<QByteArray> damaged{whole.left(whole.size() / 2), whole.left(20),
                                    QByteArray("not a picture"), QByteArray()};
    for (const QByteArray &bytes : damaged) {
        const QString file = dir.filePath(QStringLiteral("damaged.jpg"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const QImage expected = QImageReader(file).read();
        const QImage decoded = toolkit::readPicture(file);
        QCOMPARE(decoded.isNull(), expected.isNull());
    }
}

// At one and two device pixels per pixel the board draws each device from the
// render made for its place, as it is; at any other size it scales the full
// picture.
void PicturesTest::boardRenders_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<qreal>("ratio");

    for (const BoardDevice &device : boardDevices()) {
        const QSize place(device.home.width / toolkit::kTwipsPerPixel,
                          device.home.height / toolkit::kTwipsPerPixel);
        for (const qreal ratio : {1.0, 2.0})
            QTest::addRow("%s at %g", device.picture.asset, ratio)
                << QString::fromUtf8(device.picture.asset) << place * ratio << ratio;
    }
}

void PicturesTest::boardRenders()
{
    QFETCH(QString, asset);
    QFETCH(QSize, target);
    QFETCH(qreal, ratio);

    const QString sized = toolkit::sizedRenderPath(asset, target);
    QVERIFY2(!sized.isEmpty(), "no render made for the place on the board");
    const QImage render = toolkit::readPicture(sized);
    QCOMPARE(render.size(), target);
    const QPixmap drawn = toolkit::stretchPicture(asset, ratio, target);
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    QVERIFY(drawn.toImage() == render);

    const QSize other = target + QSize(3, 3);
    QVERIFY(toolkit::sizedRenderPath(asset, other).isEmpty());
    const QPixmap scaled = toolkit::stretchPicture(asset, ratio, other);
    QCOMPARE(scaled.size(), other);
    QCOMPARE(scaled.devicePixelRatio(), ratio);
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
