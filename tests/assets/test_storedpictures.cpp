// The stretched pictures the build stores are exactly what the program would
// compute: every stored picture equals stretchPicture's, byte for byte; every
// stretched picture of every screen at zoom 1 is stored; a picture asked for
// at another size, render or zoom is not taken from the store but computed.

#include "support/testsupport.h"

#include "toolkit/formpicture.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"
#include "toolkit/storedpictures.h"
#include "toolkit/zoom.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cstring>

using namespace toolkit;

namespace {

// The two images hold the same rows, byte for byte, in the same format.
bool sameBytes(const QImage &actual, const QImage &expected)
{
    [&] {
        QCOMPARE(actual.format(), expected.format());
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(actual.devicePixelRatio(), expected.devicePixelRatio());
        const auto rowBytes = size_t(expected.width()) * size_t(expected.depth()) / 8;
        for (int y = 0; y < expected.height(); ++y)
            QVERIFY2(std::memcmp(actual.constScanLine(y), expected.constScanLine(y), rowBytes) == 0,
                     qPrintable(QStringLiteral("row %1 differs").arg(y)));
    }();
    return !QTest::currentTestFailed();
}

bool isStored(const QString &asset, bool doubleRender, QSize size)
{
    for (const StoredPicture &stored : storedStretchedPictures())
        if (stored.asset == asset && stored.doubleRender == doubleRender
            && stored.pixels.size() == size)
            return true;
    return false;
}

} // namespace

class StoredPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void storedEqualsComputed_data();
    void storedEqualsComputed();
    void everyScreenStretchedPictureIsStored();
    void otherKeysAreComputed_data();
    void otherKeysAreComputed();
    void cleanup() { setZoom(1.0); }
};

void StoredPicturesTest::storedEqualsComputed_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<bool>("doubleRender");
    QTest::addColumn<QSize>("size");

    const QList<StoredPicture> stored = storedStretchedPictures();
    QVERIFY(!stored.isEmpty());
    for (const StoredPicture &picture : stored)
        QTest::addRow("%s%s %dx%d", qPrintable(picture.asset), picture.doubleRender ? "@2x" : "",
                      picture.pixels.width(), picture.pixels.height())
            << picture.asset << picture.doubleRender << picture.pixels.size();
}

void StoredPicturesTest::storedEqualsComputed()
{
    QFETCH(QString, asset);
    QFETCH(bool, doubleRender);
    QFETCH(QSize, size);

    const qreal ratio = doubleRender ? 2 : 1;
    const QPixmap stored = storedStretchedPicture(asset, ratio, size);
    QVERIFY(!stored.isNull());
    const QPixmap computed = stretchPicture(asset, ratio, size);
    QVERIFY(!computed.isNull());
    QVERIFY(sameBytes(stored.toImage(), computed.toImage()));
    QVERIFY(sameBytes(stretchedPicture(asset, ratio, size).toImage(), computed.toImage()));
}

// A picture missing from the store would cost its decoding again: a layout
// changed without the build's tool seeing it, or the store not linked.
void StoredPicturesTest::everyScreenStretchedPictureIsStored()
{
    ProgramFixture program;
    int stretched = 0;
    for (const QString &name : allScreenNames()) {
        Screen *screen = program.screen(name);
        screen->ensurePolished();
        for (const FormPicture *picture : screen->findChildren<FormPicture *>()) {
            if (!picture->stretched())
                continue;
            ++stretched;
            QVERIFY2(isStored(picture->asset(), false, picture->size()),
                     qPrintable(name + QLatin1Char('.') + picture->objectName() + QLatin1Char(' ')
                                + picture->asset()));
        }
    }
    QVERIFY(stretched > 0);
}

void StoredPicturesTest::otherKeysAreComputed_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("size");

    const QList<StoredPicture> stored = storedStretchedPictures();
    QVERIFY(!stored.isEmpty());
    const StoredPicture &first = stored.first();
    const QSize size = first.pixels.size();
    const qreal ratio = first.doubleRender ? 2 : 1;
    QTest::newRow("one pixel wider") << first.asset << ratio << 1.0 << size + QSize(1, 0);
    QTest::newRow("one pixel taller") << first.asset << ratio << 1.0 << size + QSize(0, 1);
    QTest::newRow("other render, same size")
        << first.asset << (first.doubleRender ? 1.0 : 2.0) << 1.0 << size;
    QTest::newRow("zoom that draws the other render")
        << first.asset << 1.0 << (first.doubleRender ? 1.0 : 1.5) << size;
    QTest::newRow("picture never stretched") << QStringLiteral("keyboard.jpg") << 1.0 << 1.0
                                             << QSize(539, 257);
    QTest::newRow("another picture, same size")
        << QStringLiteral("camcorder.jpg") << ratio << 1.0 << size;
}

void StoredPicturesTest::otherKeysAreComputed()
{
    QFETCH(QString, asset);
    QFETCH(qreal, ratio);
    QFETCH(double, zoom);
    QFETCH(QSize, size);

    setZoom(zoom);
    QVERIFY(!isStored(asset, ratio * zoom > 1.0, size));
    QVERIFY(storedStretchedPicture(asset, ratio, size).isNull());
    const QPixmap computed = stretchPicture(asset, ratio, size);
    QVERIFY(sameBytes(stretchedPicture(asset, ratio, size).toImage(), computed.toImage()));
}

QTEST_MAIN(StoredPicturesTest)
#include "test_storedpictures.moc"
