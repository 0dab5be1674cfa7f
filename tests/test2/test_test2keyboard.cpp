// The Test 2 board from the keyboard: the keys 1 to 4, 0 and the arrows on a
// focused picture, their positions, scores and accessible names, and the tab
// order over the board.

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "screens/test2/test2.h"
#include "screens/test2/test2board.h"
#include "screens/test2/test2devices.h"
#include "screens/test2/test2keyboard.h"
#include "screens/test2/test2scoring.h"
#include "toolkit/formbutton.h"
#include "toolkit/formpicture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>

using toolkit::FormPicture;

namespace {

// The key that sends a device of that class to its band: 1 to 4 (0 for
// neither, the processor and the RAM).
int bandKey(DeviceClass deviceClass)
{
    switch (deviceClass) {
    case DeviceClass::Input:
        return 1;
    case DeviceClass::Output:
        return 2;
    case DeviceClass::Storage:
        return 3;
    case DeviceClass::Transfer:
        return 4;
    case DeviceClass::None:
        break;
    }
    return 0;
}

const char *const kBandCaptions[] = {"Устройства ввода информации", "Устройства вывода информации",
                                     "Устройства хранения информации",
                                     "Устройства передачи информации"};

toolkit::Screen *openBoard(ProgramFixture &program)
{
    if (!program.startRegistered() || !clickControl("f1", "Command14"))
        return nullptr;
    return ScreenRegistry::instance().existing("Test2");
}

int boardScore(toolkit::Screen *board)
{
    QList<PicturePosition> positions;
    for (const BoardDevice &entry : boardDevices()) {
        const FormPicture *pic = board->picture(QString::fromUtf8(entry.name));
        positions.append({pic->objectName(), pic->left(), pic->top()});
    }
    return test2Score(positions);
}

QRectF twips(const FormPicture *pic)
{
    return {pic->left(), pic->top(), pic->widthTwips(), pic->heightTwips()};
}

// The other picture the given one overlaps, or an empty string.
QString overlapped(toolkit::Screen *board, const FormPicture *pic)
{
    for (const BoardDevice &entry : boardDevices()) {
        const FormPicture *other = board->picture(QString::fromUtf8(entry.name));
        if (other != pic && twips(other).intersects(twips(pic)))
            return other->objectName();
    }
    return {};
}

QString deviceName(const FormPicture *pic)
{
    const BoardDevice *device = deviceWithTag(pic->tag());
    return device ? QString::fromUtf8(device->picture.accessibleName) : QString();
}

QString nameInBand(const FormPicture *pic, int band)
{
    return QStringLiteral("%1 — в полосе «%2»").arg(deviceName(pic), QString::fromUtf8(kBandCaptions[band - 1]));
}

double placeValue(QWidget *pic)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pic);
    if (!iface || !iface->valueInterface())
        return -1;
    return iface->valueInterface()->currentValue().toDouble();
}

} // namespace

class Test2KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestApplication(); }
    void placeInEmptyBand_data();
    void placeInEmptyBand();
    void digitOnEveryPicture_data();
    void digitOnEveryPicture();
    void arrows_data();
    void arrows();
    void fullBand();
    void sortedByKeysScoresTwelve();
    void tabOrderAndMouse();
    void picturesForScreenReaders_data();
    void picturesForScreenReaders();
    void oneBandDistinctValues();
};

void Test2KeyboardTest::placeInEmptyBand_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QRectF>("obstacle");
    QTest::addColumn<QPointF>("expected");
    const QRectF none;
    QTest::newRow("input") << 1 << none << QPointF(120, 120);
    QTest::newRow("output") << 2 << none << QPointF(120, 3240);
    QTest::newRow("storage") << 3 << none << QPointF(120, 6480);
    QTest::newRow("transfer") << 4 << none << QPointF(120, 9960);
    // The next free place right of an obstacle, a gap away.
    QTest::newRow("beside a caption") << 2 << QRectF(120, 3240, 3135, 735) << QPointF(3360, 3240);
    QTest::newRow("beside a picture") << 4 << QRectF(0, 9900, 5000, 2000) << QPointF(5160, 9960);
}

void Test2KeyboardTest::placeInEmptyBand()
{
    QFETCH(int, band);
    QFETCH(QRectF, obstacle);
    QFETCH(QPointF, expected);
    const QList<QRectF> obstacles = obstacle.isNull() ? QList<QRectF>{} : QList<QRectF>{obstacle};
    const QPointF place = keyboardPlace(Test2Band(band), QSizeF(1965, 1815), obstacles);
    QCOMPARE(place, expected);
    QVERIFY(test2InBand(Test2Band(band), float(place.x()), float(place.y())));
    QCOMPARE(boardBandAt(float(place.x()), float(place.y())), band);
}

void Test2KeyboardTest::digitOnEveryPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("score");
    for (const BoardDevice &entry : boardDevices()) {
        const QString name = QString::fromUtf8(entry.name);
        const int own = bandKey(entry.deviceClass);
        for (int digit = 0; digit <= 4; ++digit) {
            // At home the board scores 2: the processor and the RAM in the palette.
            int score = 2;
            if (digit > 0 && own == 0)
                score -= 2;
            if (digit > 0 && own == digit)
                score += 1;
            QTest::addRow("%s %d", entry.name, digit) << name << digit << score;
        }
    }
}

// From home, and from another band, the digit puts the picture where its
// corner counts for the band, over no other picture; 0 brings it home.
void Test2KeyboardTest::digitOnEveryPicture()
{
    QFETCH(QString, picture);
    QFETCH(int, digit);
    QFETCH(int, score);
    ProgramFixture program;
    toolkit::Screen *board = openBoard(program);
    QVERIFY(board);
    FormPicture *pic = board->picture(picture);
    const QPointF home(pic->left(), pic->top());
    const int other = digit == 4 ? 1 : 4;
    QTest::keyClick(pic, Qt::Key(Qt::Key_0 + other));
    QVERIFY(test2InBand(Test2Band(other), pic->left(), pic->top()));

    QTest::keyClick(pic, Qt::Key(Qt::Key_0 + digit));
    if (digit == 0) {
        QCOMPARE(QPointF(pic->left(), pic->top()), home);
        QCOMPARE(pic->accessibleName(), deviceName(pic) + QStringLiteral(" — в палитре"));
    } else {
        QVERIFY(test2InBand(Test2Band(digit), pic->left(), pic->top()));
        QCOMPARE(overlapped(board, pic), QString());
        QVERIFY(pic->left() + pic->widthTwips() <= test2board::kBoardRight);
        QCOMPARE(pic->accessibleName(), nameInBand(pic, digit));
    }
    QCOMPARE(pic->geometry().topLeft(), QPoint(qRound(pic->left() / 15), qRound(pic->top() / 15)));
    QCOMPARE(boardScore(board), score);
}

void Test2KeyboardTest::arrows_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("where");

    using namespace test2board;
    QTest::newRow("down over Line2") << "клавиатура" << QPointF(6000, kLine2 - 15) << int(Qt::Key_Down)
                                     << false << QPointF(6000, kLine2) << 2
                                     << "в полосе «Устройства вывода информации»";
    QTest::newRow("up over Line2") << "клавиатура" << QPointF(6000, kLine2) << int(Qt::Key_Up) << false
                                   << QPointF(6000, kLine2 - 15) << 3
                                   << "в полосе «Устройства ввода информации»";
    QTest::newRow("onto Line5") << "сетевуха" << QPointF(6000, kLine5 + 15) << int(Qt::Key_Up) << false
                                << QPointF(6000, kLine5) << 2 << "на доске, на линии между полосами";
    QTest::newRow("off Line5 into transfer") << "сетевуха" << QPointF(6000, kLine5) << int(Qt::Key_Down)
                                             << false << QPointF(6000, kLine5 + 15) << 3
                                             << "в полосе «Устройства передачи информации»";
    QTest::newRow("processor back over Line1") << "процессор" << QPointF(kBoardRight - 150, 6960)
                                               << int(Qt::Key_Right) << true << QPointF(kBoardRight, 6960)
                                               << 2 << "в палитре";
    QTest::newRow("processor onto the board") << "процессор" << QPointF(kBoardRight, 6960)
                                              << int(Qt::Key_Left) << false << QPointF(kBoardRight - 15, 6960)
                                              << 1 << "в полосе «Устройства хранения информации»";
    QTest::newRow("clipped at the right") << "модем" << QPointF(14640, 8400) << int(Qt::Key_Right)
                                          << true << QPointF(kClientWidth - 1965, 8400) << 2 << "в палитре";
    QTest::newRow("clipped at the top") << "трекбол" << QPointF(6000, 10) << int(Qt::Key_Up) << true
                                        << QPointF(6000, 0) << 3
                                        << "в полосе «Устройства ввода информации»";
    QTest::newRow("clipped at the bottom") << "хард" << QPointF(6000, 11200) << int(Qt::Key_Down)
                                           << true << QPointF(6000, kClientHeight - 1575) << 2
                                           << "в полосе «Устройства передачи информации»";
    QTest::newRow("clipped at the left") << "блюрей" << QPointF(100, 7000) << int(Qt::Key_Left)
                                         << true << QPointF(0, 7000) << 3
                                         << "в полосе «Устройства хранения информации»";
}

void Test2KeyboardTest::arrows()
{
    QFETCH(QString, picture);
    QFETCH(QPointF, start);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPointF, end);
    QFETCH(int, score);
    QFETCH(QString, where);
    ProgramFixture program;
    auto *board = static_cast<Test2 *>(openBoard(program));
    QVERIFY(board);
    FormPicture *pic = board->picture(picture);
    board->formDragDrop(pic, float(start.x()), float(start.y()));
    QTest::keyClick(pic, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(QPointF(pic->left(), pic->top()), end);
    QCOMPARE(boardScore(board), score);
    QCOMPARE(pic->accessibleName(), deviceName(pic) + QStringLiteral(" — ") + where);
}

// Twelve pictures sent to one band: each finds a free place while there is
// one, and the rest go to the band's first place.
void Test2KeyboardTest::fullBand()
{
    ProgramFixture program;
    toolkit::Screen *board = openBoard(program);
    QVERIFY(board);
    int free = 0;
    bool full = false;
    for (const BoardDevice &entry : boardDevices()) {
        FormPicture *pic = board->picture(QString::fromUtf8(entry.name));
        QTest::keyClick(pic, Qt::Key_4);
        QVERIFY(test2InBand(Test2Band::Transfer, pic->left(), pic->top()));
        if (overlapped(board, pic).isEmpty() && !full) {
            ++free;
            continue;
        }
        full = true;
        QCOMPARE(QPointF(pic->left(), pic->top()), QPointF(120, 9960));
    }
    QVERIFY(full);
    QVERIFY2(free >= 4, qPrintable(QString::number(free)));
    // The modem and the network card count, and the processor and the RAM lose
    // their two palette points and take a point off each on the board.
    QCOMPARE(boardScore(board), 0);
}

// A pupil sorts the whole board by keys alone and hands it in with Enter.
void Test2KeyboardTest::sortedByKeysScoresTwelve()
{
    ProgramFixture program;
    toolkit::Screen *board = openBoard(program);
    QVERIFY(board);
    QWidget *focus = board->focusWidget();
    QCOMPARE(focus, board->control("Command13"));
    for (int tag = 1; tag <= 12; ++tag) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = board->focusWidget();
        auto *pic = qobject_cast<FormPicture *>(focus);
        QVERIFY(pic);
        QCOMPARE(pic->tag(), tag);
        const BoardDevice *device = deviceWithTag(tag);
        QVERIFY(device);
        const int band = bandKey(device->deviceClass);
        if (band > 0) {
            QTest::keyClick(pic, Qt::Key(Qt::Key_0 + band));
            QCOMPARE(overlapped(board, pic), QString());
        }
    }
    QTest::keyClick(focus, Qt::Key_Tab);
    QCOMPARE(board->focusWidget(), board->control("Command13"));
    QTest::keyClick(board->focusWidget(), Qt::Key_Return);
    QCOMPARE(visibleScreens(), QStringList{"five2"});
    QCOMPARE(resultScore("five2"), 12);
}

void Test2KeyboardTest::tabOrderAndMouse()
{
    ProgramFixture program;
    toolkit::Screen *board = openBoard(program);
    QVERIFY(board);
    QStringList focusable;
    for (QWidget *child : board->findChildren<QWidget *>()) {
        if (child->focusPolicy() == Qt::TabFocus)
            focusable << child->objectName();
        else if (child->focusPolicy() != Qt::NoFocus)
            QCOMPARE(child->objectName(), QStringLiteral("Command13"));
    }
    QCOMPARE(focusable.size(), 12);
    // A press on a picture starts a drag and leaves the focus where it was.
    FormPicture *pic = board->picture("модем");
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(pic->dragging());
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(board->focusWidget(), board->control("Command13"));
    // Backtab from "Результат" reaches the last picture.
    QTest::keyClick(board->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(board->focusWidget(), board->picture("хард"));
}

void Test2KeyboardTest::picturesForScreenReaders_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPointF>("start"); // (-1, -1): at home
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("renamed");

    QTest::newRow("1 from home") << "клавиатура" << QPointF(-1, -1) << int(Qt::Key_1) << true;
    QTest::newRow("0 home") << "клавиатура" << QPointF(6000, 1500) << int(Qt::Key_0) << true;
    QTest::newRow("4 from another band") << "модем" << QPointF(6000, 1500) << int(Qt::Key_4)
                                         << true;
    QTest::newRow("arrow within a band") << "клавиатура" << QPointF(6000, 1500) << int(Qt::Key_Down)
                                         << false;
    QTest::newRow("arrow over Line2") << "клавиатура" << QPointF(6000, test2board::kLine2 - 15) << int(Qt::Key_Down)
                                      << true;
    QTest::newRow("arrow into the palette") << "процессор" << QPointF(test2board::kBoardRight - 15, 6960)
                                            << int(Qt::Key_Right) << true;
}

// A picture is a graphic to a screen reader, named by where it lies, with its
// place as its value: a screen reader speaks the focused picture again when
// its value changes, which the board reports when the name changes.
void Test2KeyboardTest::picturesForScreenReaders()
{
    QFETCH(QString, picture);
    QFETCH(QPointF, start);
    QFETCH(int, key);
    QFETCH(bool, renamed);
    ProgramFixture program;
    auto *board = static_cast<Test2 *>(openBoard(program));
    QVERIFY(board);
    FormPicture *pic = board->picture(picture);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(pic);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QVERIFY(iface->valueInterface());
    if (start.x() >= 0)
        board->formDragDrop(pic, float(start.x()), float(start.y()));
    const QString nameBefore = iface->text(QAccessible::Name);
    const double valueBefore = placeValue(pic);

    QTest::keyClick(pic, Qt::Key(key));
    QCOMPARE(iface->text(QAccessible::Name), pic->accessibleName());
    QCOMPARE(iface->text(QAccessible::Name) != nameBefore, renamed);
    QVERIFY(placeValue(pic) != valueBefore);
}

// Orca speaks a value only when it differs from the last value it spoke, of
// any object: pictures sent one after another into one band differ.
void Test2KeyboardTest::oneBandDistinctValues()
{
    ProgramFixture program;
    toolkit::Screen *board = openBoard(program);
    QVERIFY(board);
    QList<double> values;
    for (const char *name : {"клавиатура", "микрофон", "джойстик", "трекбол"}) {
        FormPicture *pic = board->picture(QString::fromUtf8(name));
        QTest::keyClick(pic, Qt::Key_1);
        QVERIFY(!values.contains(placeValue(pic)));
        values.append(placeValue(pic));
    }
}

QTEST_MAIN(Test2KeyboardTest)
#include "test_test2keyboard.moc"
