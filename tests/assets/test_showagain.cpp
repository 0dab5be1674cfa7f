// A screen shown again after being hidden looks exactly as it did the first
// time, pictures included, though a hidden screen keeps neither its window's
// image nor its pictures' decoded pixels. CTest runs this at 100 %, 150 % and
// 200 % (QT_SCALE_FACTOR).

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "toolkit/formpicture.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

class ShowAgainTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void laterShowingMatchesFirst_data();
    void laterShowingMatchesFirst();
};

namespace {

struct Showing {
    QImage displayed; // the window's pixels as they reached the display
    QImage rendered;  // the whole screen painted afresh at the same density
};

// Shows the screen as the pupil's navigation does and waits until it has been
// drawn. The display may crop a window larger than itself; the rendering
// covers every control.
Showing showAndGrab(const QString &name)
{
    toolkit::Screen *from = ScreenRegistry::instance().existing(QStringLiteral("f1"));
    navigate(from, name);
    toolkit::Screen *screen = ScreenRegistry::instance().existing(name);
    if (!screen || !QTest::qWaitForWindowExposed(screen))
        return {};
    QCoreApplication::processEvents();
    return {screen->windowHandle()->screen()->grabWindow(screen->winId()).toImage(),
            screen->grab().toImage()};
}

} // namespace

void ShowAgainTest::initTestCase()
{
    // A steady text cursor, so that a blink between two grabs changes nothing.
    QApplication::setCursorFlashTime(0);
}

void ShowAgainTest::laterShowingMatchesFirst_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : allScreenNames())
        if (name != QLatin1String("f0") && name != QLatin1String("f1"))
            QTest::newRow(qPrintable(name)) << name;
    QTest::newRow("f1 (drawn arrows)") << QStringLiteral("f1");
}

void ShowAgainTest::laterShowingMatchesFirst()
{
    QFETCH(QString, screen);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    const QString back = screen == QLatin1String("f1") ? QStringLiteral("VVOD") : QStringLiteral("f1");

    const Showing first = showAndGrab(screen);
    QVERIFY(!first.displayed.isNull());
    QVERIFY(!first.rendered.isNull());
    toolkit::Screen *window = program.screen(screen);
    const QList<toolkit::FormPicture *> pictures = window->findChildren<toolkit::FormPicture *>();
    for (const toolkit::FormPicture *picture : pictures)
        if (picture->isVisible() && !picture->asset().isEmpty())
            QVERIFY2(picture->holdsPixels(), qPrintable(picture->objectName()));

    navigate(window, back);
    QCoreApplication::processEvents();
    for (const toolkit::FormPicture *picture : pictures)
        QVERIFY2(!picture->holdsPixels(), qPrintable(picture->objectName()));

    // Decoded afresh rather than taken back from the recently hidden pictures.
    const toolkit::RecentPictures none;
    navigate(program.screen(back), QStringLiteral("f1"));
    const Showing later = showAndGrab(screen);
    QCOMPARE(later.displayed.size(), first.displayed.size());
    QCOMPARE(later.rendered.size(), first.rendered.size());
    QCOMPARE(later.rendered.devicePixelRatio(), first.rendered.devicePixelRatio());
    QVERIFY2(later.displayed == first.displayed, "the later showing differs from the first");
    QVERIFY2(later.rendered == first.rendered, "the later showing differs from the first");
}

QTEST_MAIN(ShowAgainTest)
#include "test_showagain.moc"
