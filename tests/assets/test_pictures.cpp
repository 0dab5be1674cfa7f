// Every picture a screen shows is in the resources, decodes, and has the pixel
// size its layout gives; its high-density render is exactly twice as large.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "toolkit/formpicture.h"
#include "toolkit/librarypages.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"
#include "toolkit/storedpictures.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_LINUX)
#include <unistd.h>
#endif

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void layoutPictures_data();
    void layoutPictures();
    void damagedPicture();
    void readBytesLeaveMemory_data();
    void readBytesLeaveMemory();
    void fontBytesLeaveMemory();
};

#if defined(Q_OS_LINUX)
namespace {

// How many of the pages wholly inside [begin, end) are in the process's
// memory; -1 where the system does not tell.
int presentPages(quintptr begin, quintptr end)
{
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (!pagemap.open(QIODevice::ReadOnly))
        return -1;
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    int present = 0;
    for (quintptr at = (begin + page - 1) / page * page; at + page <= end; at += page) {
        quint64 entry = 0;
        if (!pagemap.seek(qint64(at / page * sizeof entry))
            || pagemap.read(reinterpret_cast<char *>(&entry), sizeof entry) != qint64(sizeof entry))
            return -1;
        present += int(entry >> 63);
    }
    return present;
}

// The same over several ranges.
int presentPages(const QList<std::pair<quintptr, quintptr>> &ranges)
{
    int present = 0;
    for (const auto &[begin, end] : ranges) {
        const int inRange = presentPages(begin, end);
        if (inRange < 0)
            return -1;
        present += inRange;
    }
    return present;
}

} // namespace
#endif

void PicturesTest::layoutPictures_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");

    ProgramFixture program;
    for (const QString &name : allScreenNames()) {
        toolkit::Screen *screen = program.screen(name);
        for (const toolkit::ControlDesc &desc : screen->layout().controls) {
            if (desc.kind != toolkit::ControlKind::Picture)
                continue;
            const QString control = QString::fromUtf8(desc.name);
            const toolkit::FormPicture *widget = screen->picture(control);
            QTest::addRow("%s.%s", qPrintable(name), qPrintable(control))
                << QString::fromUtf8(desc.picture.asset ? desc.picture.asset : "")
                << QSize(desc.picture.pxWidth, desc.picture.pxHeight)
                << (widget && !widget->pixmap().isNull());
        }
    }
}

void PicturesTest::layoutPictures()
{
    QFETCH(QString, asset);
    QFETCH(QSize, size);
    QFETCH(bool, shown);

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

void PicturesTest::readBytesLeaveMemory_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QSize>("stretchedTo");
    const QList<toolkit::StoredPicture> stored = toolkit::storedStretchedPictures();
    if (!stored.isEmpty())
        QTest::newRow("stored stretched") << stored.first().asset << stored.first().pixels.size();
}

// Once a picture is read, the program's pages that held its bytes are no
// longer in the process's memory (they come back from the program file if
// read again), and reading it again gives the same pixels.
void PicturesTest::readBytesLeaveMemory()
{
#if defined(Q_OS_LINUX)
    QFETCH(QString, asset);
    QFETCH(QSize, stretchedTo);
    const bool high = QByteArray(QTest::currentDataTag()).contains("high");
    const qreal ratio = high ? 2 : 1;
    const auto draw = [&] {
        return stretchedTo.isEmpty() ? toolkit::loadPicture(asset, ratio).toImage()
                                     : toolkit::storedStretchedPicture(asset, ratio, stretchedTo).toImage();
    };
    const QString file = stretchedTo.isEmpty()
        ? toolkit::pictureResourcePath(high ? QString(asset).replace(QStringLiteral(".jpg"), QStringLiteral("@2x.jpg")) : asset)
        : toolkit::storedStretchedPicturesPath();
    const QResource resource(file);
    QVERIFY(resource.isValid() && resource.data());
    // Looking the file up reads its length, next to its bytes: before reading it.
    const qint64 size = resource.size();
    const QImage first = draw();
    QVERIFY(!first.isNull());
    const int present = presentPages(quintptr(resource.data()), quintptr(resource.data()) + quintptr(size));
    if (present < 0)
        QSKIP("this system does not show which pages are in memory");
    QCOMPARE(present, 0);
    QCOMPARE(draw(), first);
#else
    QSKIP("only where the system can be asked to take read pages back");
#endif
}

// The embedded faces are read where they lie in the program; once a screen
// whose texts were drawn from them is hidden, none of their pages is left in
// the process's memory, and the next screen's texts read them again.
void PicturesTest::fontBytesLeaveMemory()
{
#if defined(Q_OS_LINUX)
    QList<std::pair<quintptr, quintptr>> faces;
    for (const char *path : {":/fonts/ComicRelief_400Regular.ttf", ":/fonts/ComicRelief_700Bold.ttf",
                             ":/fonts/PTSans_400Regular.ttf", ":/fonts/PTSans_700Bold.ttf"}) {
        const QResource face(QString::fromLatin1(path));
        QVERIFY2(face.isValid() && face.data(), path);
        faces.append({quintptr(face.data()), quintptr(face.data()) + quintptr(face.size())});
        // Looking the face up here read its length, next to its bytes.
        toolkit::releaseReadOnlyPages(face.data(), qsizetype(face.size()));
    }

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    // Shows a screen and waits until it has been drawn.
    const auto drawn = [&program](const QString &name) {
        toolkit::Screen *screen = program.screen(name);
        screen->show();
        return QTest::qWaitForWindowExposed(screen) && !screen->grab().isNull();
    };
    for (const QString &name : {QStringLiteral("test1"), QStringLiteral("two")}) {
        QVERIFY2(drawn(name), qPrintable(name));
        const int read = presentPages(faces);
        if (read < 0)
            QSKIP("this system does not show which pages are in memory");
        QVERIFY2(read > 0, qPrintable(name));
        program.screen(name)->hide();
        QCOMPARE(presentPages(faces), 0);
    }
    // Shown again, a screen draws the glyphs and texts kept since: it reads
    // no font bytes (and so has no pages to give back when it is hidden).
    for (const QString &name : {QStringLiteral("test1"), QStringLiteral("two")}) {
        QVERIFY2(drawn(name), qPrintable(name));
        QVERIFY2(presentPages(faces) == 0, qPrintable(name));
        program.screen(name)->hide();
    }
    // Shown again with a text it never drew, it reads the faces again, and
    // gives their pages back when it is hidden.
    QLabel *question = program.screen(QStringLiteral("test1"))->label(QStringLiteral("Label1"));
    QVERIFY(question);
    question->setText(QStringLiteral("Какое устройство хранит программу, пока она выполняется?"));
    QVERIFY(drawn(QStringLiteral("test1")));
    QVERIFY(presentPages(faces) > 0);
    program.screen(QStringLiteral("test1"))->hide();
    QCOMPARE(presentPages(faces), 0);
#else
    QSKIP("only where the system can be asked to take read pages back");
#endif
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
