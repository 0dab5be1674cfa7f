// The embedded faces every screen draws with are in the font database from
// start-up. A face added later empties Qt's font cache: every font asked for
// after it is matched again and its glyphs are drawn again from the outlines,
// which slows every screen shown first after it. A program of its own, so
// that no other test has added a face before it looks.

#include "support/testsupport.h"

#include "toolkit/screen.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

class FontFacesTest : public QObject {
    Q_OBJECT
private slots:
    void everyScreenIsBuiltWithTheFacesOfStartUp();
};

void FontFacesTest::everyScreenIsBuiltWithTheFacesOfStartUp()
{
    ProgramFixture program;
    program.start();
    QSignalSpy added(qApp, &QGuiApplication::fontDatabaseChanged);
    QVERIFY(added.isValid());
    for (const QString &name : allScreenNames())
        QVERIFY2(program.screen(name), qPrintable(name));
    QCOMPARE(added.count(), 0);

    // The check sees a face being added.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PTSans_400Regular.ttf")) >= 0);
    QCOMPARE(added.count(), 1);
}

QTEST_MAIN(FontFacesTest)
#include "test_fontfaces.moc"
