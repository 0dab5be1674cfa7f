// The embedded faces every screen draws with are in the font database from
// start-up. A face added later empties Qt's font cache: every font asked for
// after it is matched again and its glyphs are drawn again from the outlines,
// which slows every screen shown first after it. A program of its own, so
// that no other test has added a face before it looks.

#include "support/testsupport.h"

#include "toolkit/fonts.h"
#include "toolkit/screen.h"

#include <QFontInfo>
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

    // The check sees a face being added: no layout uses the bold sans face,
    // which is added when a font first asks for it.
    const QFont boldSans = toolkit::makeFont({"MS Sans Serif", 12, true});
    QCOMPARE(added.count(), 1);
    QCOMPARE(QFontInfo(boldSans).family(), QStringLiteral("PT Sans"));
    QVERIFY(QFontInfo(boldSans).bold());
}

QTEST_MAIN(FontFacesTest)
#include "test_fontfaces.moc"
