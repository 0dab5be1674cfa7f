// Every picture a screen shows is in the resources, decodes, and has the pixel
// size its layout gives; its high-density render is exactly twice as large.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "toolkit/formpicture.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void layoutPictures_data();
    void layoutPictures();
};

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
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
