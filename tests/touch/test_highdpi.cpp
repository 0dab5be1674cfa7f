// On a high-density screen (QT_SCALE_FACTOR 1.5 or 2, set by CTest) the
// pictures come from their "@2x" renders: twice the pixels, drawn at the size
// the layouts give.

#include "support/testsupport.h"

#include "toolkit/formpicture.h"
#include "toolkit/qtcompat.h"
#include "toolkit/screen.h"

#include <QGuiApplication>
#include <QTest>

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pictureUsesDoubleRender_data();
    void pictureUsesDoubleRender();
};

void HighDpiTest::initTestCase()
{
    if (qApp->devicePixelRatio() <= 1)
        QSKIP("needs a scale factor above 1 (QT_SCALE_FACTOR=2)");
}

void HighDpiTest::pictureUsesDoubleRender_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QSize>("layoutSize");
    QTest::newRow("stretched photo") << "MOUSE1" << "Image1" << QSize(500, 375);
    QTest::newRow("photo at natural size") << "TRAKBOL" << "Image1" << QSize(170, 170);
    QTest::newRow("arrow bitmap") << "f1" << "Image1" << QSize(58, 125);
    QTest::newRow("board picture") << "Test2" << "клавиатура" << QSize(539, 257);
}

void HighDpiTest::pictureUsesDoubleRender()
{
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(QSize, layoutSize);

    ProgramFixture program;
    toolkit::FormPicture *picture = program.screen(screen)->picture(control);
    QVERIFY(picture);
    const QPixmap pixmap = picture->pixmap();
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(pixmap.size(), layoutSize * 2);
    QCOMPARE(toolkit::deviceIndependentSize(pixmap).toSize(), layoutSize);
}

QTEST_MAIN(HighDpiTest)
#include "test_highdpi.moc"
