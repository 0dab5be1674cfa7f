// The Test 2 board dragged with the mouse, its result screens and the reset.

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/pupil.h"
#include "screens/test2/test2.h"
#include "screens/test2/test2board.h"
#include "screens/test2/test2devices.h"
#include "toolkit/formpicture.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

#include <QLabel>
#include <QTest>

#include <cmath>

using toolkit::FormPicture;

namespace {

// Left and Top of every picture on the board, by name.
using Positions = QHash<QString, QPointF>;

Positions homePositions()
{
    Positions homes;
    for (const BoardDevice &picture : boardDevices())
        homes.insert(QString::fromUtf8(picture.name), QPointF(picture.home.left, picture.home.top));
    return homes;
}

Positions positionsOn(toolkit::Screen *board)
{
    Positions positions;
    for (const BoardDevice &picture : boardDevices()) {
        const FormPicture *pic = board->picture(QString::fromUtf8(picture.name));
        positions.insert(pic->objectName(), QPointF(pic->left(), pic->top()));
    }
    return positions;
}

// A point of the client area given in twips, in pixels.
QPoint pixelsAt(int x, int y)
{
    return {x / 15, y / 15};
}

// Drags a picture as a pupil does: press on it, move, release at a point of
// the window (pixels). The picture holds the mouse grab from the press on, so
// it receives the moves and the release wherever the pointer is.
void drag(FormPicture *pic, QPoint windowPoint, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint grab(pic->width() / 3, pic->height() / 3);
    QTest::mousePress(pic, button, Qt::NoModifier, grab);
    QVERIFY(pic->dragging());
    const QPoint target = pic->mapFrom(pic->window(), windowPoint);
    moveMouse(pic, (grab + target) / 2, button);
    moveMouse(pic, target, button);
    QTest::mouseRelease(pic, button, Qt::NoModifier, target);
    QVERIFY(!pic->dragging());
}

// Opens the board from the main menu with its "Тест 2" button.
toolkit::Screen *openBoard()
{
    if (!clickControl("f1", "Command14"))
        return nullptr;
    return ScreenRegistry::instance().existing("Test2");
}

} // namespace

class Test2ScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestApplication(); }
    void dropMovesOnlyOverBareSurface_data();
    void dropMovesOnlyOverBareSurface();
    void dragOutlineFollowsPointer();
    void boardKeepsPositionsBetweenVisits();
    void onlyResultButtonTakesFocusByMouse();
    void resultScreenShowsMarkAndResetsBoard_data();
    void resultScreenShowsMarkAndResetsBoard();
    void resultScreenRefillsOnEveryShowing();
    void dropsAreTheSameAtEveryZoom_data();
    void dropsAreTheSameAtEveryZoom();
};

void Test2ScreensTest::dropMovesOnlyOverBareSurface_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("button");
    // Where the pointer is released: the centre of a control when one is named,
    // else a point of the client area in twips.
    QTest::addColumn<QString>("overControl");
    QTest::addColumn<QPoint>("twips");
    QTest::addColumn<bool>("moves");

    QTest::newRow("bare board") << "клавиатура" << int(Qt::LeftButton) << "" << QPoint(6000, 4500)
                                << true;
    QTest::newRow("empty part of the palette")
        << "сетевуха" << int(Qt::LeftButton) << "" << QPoint(12600, 6000) << true;
    QTest::newRow("on Line2") << "трекбол" << int(Qt::LeftButton) << "" << QPoint(6000, test2board::kLine2)
                              << true;
    QTest::newRow("on Line1") << "хард" << int(Qt::LeftButton) << "" << QPoint(test2board::kBoardRight, 7500)
                              << true;
    QTest::newRow("near the bottom right corner")
        << "модем" << int(Qt::LeftButton) << "" << QPoint(16650, 12825) << true;
    QTest::newRow("right button") << "микрофон" << int(Qt::RightButton) << ""
                                  << QPoint(9000, 1500) << true;
    QTest::newRow("middle button") << "процессор" << int(Qt::MiddleButton) << ""
                                   << QPoint(9000, 7500) << true;
    QTest::newRow("band label") << "колонки" << int(Qt::LeftButton) << "Label3" << QPoint()
                                << false;
    QTest::newRow("instruction") << "плоттер" << int(Qt::LeftButton) << "Label1" << QPoint()
                                 << false;
    QTest::newRow("result button") << "джойстик" << int(Qt::LeftButton) << "Command13" << QPoint()
                                    << false;
    QTest::newRow("another picture") << "оперативка" << int(Qt::LeftButton) << "процессор"
                                     << QPoint() << false;
    QTest::newRow("the picture itself") << "блюрей" << int(Qt::LeftButton) << "блюрей" << QPoint()
                                        << false;
    QTest::newRow("left of the window") << "клавиатура" << int(Qt::LeftButton) << ""
                                        << QPoint(-300, 4500) << false;
    QTest::newRow("below the window") << "трекбол" << int(Qt::LeftButton) << ""
                                      << QPoint(6000, 13200) << false;
}

void Test2ScreensTest::dropMovesOnlyOverBareSurface()
{
    QFETCH(QString, picture);
    QFETCH(int, button);
    QFETCH(QString, overControl);
    QFETCH(QPoint, twips);
    QFETCH(bool, moves);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    toolkit::Screen *board = openBoard();
    QVERIFY(board);
    QVERIFY(board);
    QVERIFY(board && board->isVisible());
    QCOMPARE(positionsOn(board), homePositions());

    QPoint release = pixelsAt(twips.x(), twips.y());
    if (!overControl.isEmpty()) {
        QWidget *target = board->control(overControl);
        release = target->mapTo(board, target->rect().center());
    }
    CHECKED(drag(board->picture(picture), release, Qt::MouseButton(button)));

    Positions expected = homePositions();
    if (moves)
        expected[picture] = QPointF(release.x() * 15, release.y() * 15);
    QCOMPARE(positionsOn(board), expected);
    if (moves)
        QCOMPARE(board->picture(picture)->pos(), release);
    QCOMPARE(visibleScreens(), QStringList{"Test2"});
}

void Test2ScreensTest::dragOutlineFollowsPointer()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    toolkit::Screen *board = openBoard();
    QVERIFY(board);
    QVERIFY(board);
    FormPicture *pic = board->picture("модем");
    const QRect home = pic->geometry();

    const auto outlines = [&] {
        QList<QWidget *> shown;
        for (QWidget *child : board->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->objectName().isEmpty())
                shown << child;
        }
        return shown;
    };
    QVERIFY(outlines().isEmpty());

    const QPoint grab(10, 20);
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, grab);
    moveMouse(pic, grab + QPoint(-300, -400));
    QCOMPARE(outlines().size(), 1);
    QCOMPARE(outlines().first()->geometry(), home.translated(-300, -400));
    // The picture stays where it is until the drop.
    QCOMPARE(pic->geometry(), home);

    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, grab + QPoint(-300, -400));
    QVERIFY(outlines().isEmpty());
    QCOMPARE(pic->pos(), home.topLeft() + grab + QPoint(-300, -400));
}

void Test2ScreensTest::boardKeepsPositionsBetweenVisits()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    toolkit::Screen *board = openBoard();
    QVERIFY(board);
    QVERIFY(board);
    CHECKED(drag(board->picture("колонки"), pixelsAt(3000, 4500)));
    CHECKED(drag(board->picture("хард"), pixelsAt(6000, 7500)));
    const Positions moved = positionsOn(board);
    QVERIFY(moved != homePositions());

    navigate(board, "f1");
    QCOMPARE(openBoard(), board);
    QCOMPARE(ScreenRegistry::instance().creations("Test2"), 1);
    QCOMPARE(positionsOn(board), moved);
}

void Test2ScreensTest::onlyResultButtonTakesFocusByMouse()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    toolkit::Screen *board = openBoard();
    QVERIFY(board);
    QVERIFY(board);
    QStringList focusable;
    for (QWidget *child : board->findChildren<QWidget *>()) {
        if (child->focusPolicy() & Qt::ClickFocus)
            focusable << child->objectName();
    }
    // The pictures take the focus by Tab only: a press on them starts a drag.
    QCOMPARE(focusable, QStringList{"Command13"});
    QCOMPARE(board->focusWidget(), board->control("Command13"));
}

void Test2ScreensTest::resultScreenShowsMarkAndResetsBoard_data()
{
    QTest::addColumn<Positions>("moves");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("score");

    const Positions allRight{
        {"клавиатура", {600, 1200}}, {"микрофон", {4500, 600}},  {"трекбол", {7200, 600}},
        {"джойстик", {9900, 1200}},  {"колонки", {3600, 3600}},  {"плоттер", {6000, 4200}},
        {"хард", {1200, 7500}},      {"блюрей", {7500, 7500}},   {"модем", {3600, 10500}},
        {"сетевуха", {7200, 10800}},
    };
    Positions nineRight = allRight;
    nineRight.remove("модем");
    nineRight.remove("хард");
    nineRight.remove("трекбол");
    Positions threeRight = nineRight;
    threeRight.remove("колонки");
    Positions nothingRight{
        {"процессор", {600, 1200}},  {"оперативка", {4500, 4500}}, {"клавиатура", {6000, 10500}},
        {"колонки", {6000, 1200}},   {"хард", {9000, 4500}},       {"модем", {9000, 7500}},
    };
    QTest::newRow("five2") << allRight << "five2" << "12";
    QTest::newRow("four2") << nineRight << "four2" << "9";
    QTest::newRow("three2") << threeRight << "three2" << "8";
    QTest::newRow("two2, negative") << nothingRight << "two2" << "-2";
}

void Test2ScreensTest::resultScreenShowsMarkAndResetsBoard()
{
    QFETCH(Positions, moves);
    QFETCH(QString, screen);
    QFETCH(QString, score);

    ProgramFixture program;
    QVERIFY(program.startRegistered("Петров Пётр"));
    setResultScore("Three", 4);
    toolkit::Screen *board = openBoard();
    QVERIFY(board);
    QVERIFY(board);
    for (auto it = moves.begin(); it != moves.end(); ++it)
        CHECKED(drag(board->picture(it.key()), pixelsAt(int(it->x()), int(it->y()))));
    Positions expected = homePositions();
    for (auto it = moves.begin(); it != moves.end(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(positionsOn(board), expected);

    QVERIFY(clickControl("Test2", "Command13"));
    QCOMPARE(visibleScreens(), QStringList{screen});
    QCOMPARE(QString::number(resultScore(screen)), score);
    toolkit::Screen *result = program.screen(screen);
    QCOMPARE(result->label("l1")->text(), QString("Петров Пётр"));
    QCOMPARE(result->label("l2")->text(), score);
    QCOMPARE(result->focusWidget(), result->control("command1"));
    // Scoring leaves the board as it was.
    QCOMPARE(positionsOn(board), expected);

    QVERIFY(clickControl(screen, "command1"));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(resultScore(screen), 0);
    QCOMPARE(resultScore("Three"), 4);
    QCOMPARE(RegisteredPupil::instance().pupil.name, QString("Петров Пётр"));
    QCOMPARE(positionsOn(board), homePositions());
    for (const BoardDevice &picture : boardDevices()) {
        const FormPicture *pic = board->picture(QString::fromUtf8(picture.name));
        QCOMPARE(pic->geometry(), picture.home.toPixels());
    }

    // A fresh board scores 2 at once.
    QCOMPARE(openBoard(), board);
    QCOMPARE(positionsOn(board), homePositions());
    QVERIFY(clickControl("Test2", "Command13"));
    QCOMPARE(visibleScreens(), QStringList{"two2"});
    QCOMPARE(resultScore("two2"), 2);
    QCOMPARE(program.screen("two2")->label("l2")->text(), QString("2"));
    QCOMPARE(ScreenRegistry::instance().creations("Test2"), 1);
    QVERIFY(program.desktop.boxes.isEmpty());
}

void Test2ScreensTest::resultScreenRefillsOnEveryShowing()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered("Сидорова Анна"));
    const Positions elevenRight{
        {"клавиатура", {600, 1200}}, {"микрофон", {4500, 600}},  {"трекбол", {7200, 600}},
        {"джойстик", {9900, 1200}},  {"колонки", {3600, 3600}},  {"плоттер", {6000, 4200}},
        {"хард", {1200, 7500}},      {"блюрей", {7500, 7500}},   {"модем", {3600, 10500}},
    };

    toolkit::Screen *board = openBoard();
    QVERIFY(board);

    QVERIFY(board);
    for (auto it = elevenRight.begin(); it != elevenRight.end(); ++it)
        CHECKED(drag(board->picture(it.key()), pixelsAt(int(it->x()), int(it->y()))));
    QVERIFY(clickControl("Test2", "Command13"));
    QCOMPARE(visibleScreens(), QStringList{"five2"});
    toolkit::Screen *five2 = program.screen("five2");
    QCOMPARE(five2->label("l2")->text(), QString("11"));
    QVERIFY(clickControl("five2", "command1"));

    // The second attempt: the same eleven and the network card too.
    board = openBoard();
    for (auto it = elevenRight.begin(); it != elevenRight.end(); ++it)
        CHECKED(drag(board->picture(it.key()), pixelsAt(int(it->x()), int(it->y()))));
    CHECKED(drag(board->picture("сетевуха"), pixelsAt(7200, 10800)));
    QVERIFY(clickControl("Test2", "Command13"));
    QCOMPARE(visibleScreens(), QStringList{"five2"});
    QCOMPARE(program.screen("five2"), five2);
    QCOMPARE(five2->label("l1")->text(), QString("Сидорова Анна"));
    QCOMPARE(five2->label("l2")->text(), QString("12"));
    QCOMPARE(ScreenRegistry::instance().creations("five2"), 1);
}

namespace {

// Drops on the lines between the bands, at the palette's edge and in the bands,
// each a point that is a whole pixel at zoom 0.75, 1 and 1.5.
const QList<QPair<QString, QPoint>> kZoomDrops{
    {"клавиатура", {3600, 300}}, {"микрофон", {7800, 300}},   {"джойстик", {3600, 1980}},
    {"трекбол", {9600, test2board::kLine2}}, {"колонки", {5400, 3480}}, {"плоттер", {7500, 3480}},
    {"хард", {3600, test2board::kLine4}}, {"блюрей", {6300, 6720}}, {"модем", {3600, test2board::kLine5}},
    {"сетевуха", {6300, 10200}}, {"процессор", {test2board::kBoardRight, 7200}},
    {"оперативка", {test2board::kBoardRight, 12240}},
};

struct BoardOutcome {
    Positions positions;
    int score = 0;
    QStringList screens;
};

// The board done at a zoom with pixel drags, then handed in.
BoardOutcome boardAtZoom(double zoom)
{
    const toolkit::Zoom zoomed(zoom);
    ProgramFixture program;
    BoardOutcome outcome;
    if (!program.startRegistered())
        return outcome;
    toolkit::Screen *board = openBoard();
    if (!board) {
        if (!QTest::currentTestFailed())
            QTest::qFail("the board did not open", __FILE__, __LINE__);
        return outcome;
    }
    for (const auto &[name, twips] : kZoomDrops) {
        drag(board->picture(name), QPoint(int(std::lround(twips.x() * zoom / 15)),
                                          int(std::lround(twips.y() * zoom / 15))));
        if (QTest::currentTestFailed())
            return outcome;
    }
    outcome.positions = positionsOn(board);
    if (!clickControl("Test2", "Command13"))
        return outcome;
    outcome.screens = visibleScreens();
    outcome.score = outcome.screens.size() == 1 ? resultScore(outcome.screens.first()) : 0;
    return outcome;
}

} // namespace

void Test2ScreensTest::dropsAreTheSameAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("75 %") << 0.75;
    QTest::newRow("150 %") << 1.5;
}

void Test2ScreensTest::dropsAreTheSameAtEveryZoom()
{
    QFETCH(double, zoom);
    const BoardOutcome atOne = boardAtZoom(1.0);
    QVERIFY(!QTest::currentTestFailed());
    const BoardOutcome zoomed = boardAtZoom(zoom);
    QVERIFY(!QTest::currentTestFailed());

    Positions dropped = homePositions();
    for (const auto &[name, twips] : kZoomDrops)
        dropped[name] = QPointF(twips);
    QCOMPARE(atOne.positions, dropped);
    QCOMPARE(zoomed.positions, dropped);
    QCOMPARE(zoomed.score, atOne.score);
    QCOMPARE(zoomed.screens, atOne.screens);
}

QTEST_MAIN(Test2ScreensTest)
#include "test_test2screens.moc"
