// Scoring the Test 2 board and the mark for its score.

#include "screens/test2/test2board.h"
#include "screens/test2/test2devices.h"
#include "screens/test2/test2scoring.h"

#include <QHash>
#include <QPointF>
#include <QTest>

// Pictures moved away from their home positions: name -> (Left, Top).
using Moves = QHash<QString, QPointF>;
Q_DECLARE_METATYPE(Moves)

namespace {

// A point in the band of each class.
QPointF bandPoint(DeviceClass deviceClass)
{
    switch (deviceClass) {
    case DeviceClass::Input:
        return {600, 1080};
    case DeviceClass::Output:
        return {1200, 3600};
    case DeviceClass::Storage:
        return {2400, 6960};
    case DeviceClass::Transfer:
        return {1200, 10500};
    case DeviceClass::None:
        break;
    }
    return {};
}

// Every picture in the band of its class; the processor and the RAM stay home.
Moves allRight()
{
    Moves moves;
    for (const BoardDevice &device : boardDevices())
        if (device.deviceClass != DeviceClass::None)
            moves.insert(QString::fromUtf8(device.name), bandPoint(device.deviceClass));
    return moves;
}

Moves with(Moves moves, const Moves &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        moves.insert(it.key(), it.value());
    return moves;
}

Moves without(Moves moves, const QStringList &names)
{
    for (const QString &name : names)
        moves.remove(name);
    return moves;
}

const Moves kProcessorAndRamOnBoard{{"процессор", {9000, 1500}}, {"оперативка", {9000, 7000}}};

QList<PicturePosition> board(const Moves &moves)
{
    QList<PicturePosition> positions;
    for (const BoardDevice &picture : boardDevices()) {
        const QString name = QString::fromUtf8(picture.name);
        const QPointF at = moves.value(name, QPointF(picture.home.left, picture.home.top));
        positions.append({name, float(at.x()), float(at.y())});
    }
    return positions;
}

} // namespace

class Test2ScoringTest : public QObject {
    Q_OBJECT
private slots:
    void scoresBoard_data();
    void scoresBoard();
    void markBoundaries_data();
    void markBoundaries();
};

void Test2ScoringTest::scoresBoard_data()
{
    QTest::addColumn<Moves>("moves");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("mark");

    QTest::newRow("untouched board") << Moves{} << 2 << 2;
    QTest::newRow("all right") << allRight() << 12 << 5;
    QTest::newRow("all right, processor and RAM on the board too")
        << with(allRight(), kProcessorAndRamOnBoard) << 8 << 3;
    QTest::newRow("one left in the palette") << without(allRight(), {"модем"}) << 11 << 5;
    QTest::newRow("one in the wrong band")
        << with(allRight(), {{"плоттер", {3000, 7000}}}) << 11 << 5;
    QTest::newRow("two wrong")
        << with(allRight(), {{"микрофон", {3000, 4000}}, {"сетевуха", {3000, 1000}}}) << 10
        << 4;
    QTest::newRow("four wrong")
        << with(without(allRight(), {"хард", "блюрей"}),
                {{"клавиатура", {600, 10500}}, {"колонки", {600, 1000}}})
        << 8 << 3;
    QTest::newRow("nothing right, processor and RAM on the board")
        << with(kProcessorAndRamOnBoard,
                {{"клавиатура", {600, 3600}}, {"микрофон", {3000, 7000}},
                 {"трекбол", {5000, 10500}}, {"джойстик", {7000, 12000}},
                 {"колонки", {600, 1000}}, {"плоттер", {3000, 7000}}, {"хард", {600, 1000}},
                 {"блюрей", {3000, 10500}}, {"модем", {600, 4000}}, {"сетевуха", {3000, 6960}}})
        << -2 << 2;

    // Band edges, from the untouched board's 2.
    using namespace test2board;
    QTest::newRow("Top a twip above Line2 is input")
        << Moves{{"клавиатура", {600, kLine2 - 1}}} << 3 << 2;
    QTest::newRow("Top on Line2 is not input") << Moves{{"клавиатура", {600, kLine2}}} << 2 << 2;
    QTest::newRow("Top on Line2 is output") << Moves{{"колонки", {600, kLine2}}} << 3 << 2;
    QTest::newRow("Top on Line4 is not output") << Moves{{"плоттер", {600, kLine4}}} << 2 << 2;
    QTest::newRow("Top on Line4 is storage") << Moves{{"хард", {600, kLine4}}} << 3 << 2;
    QTest::newRow("Top on Line5 is not storage") << Moves{{"блюрей", {600, kLine5}}} << 2 << 2;
    QTest::newRow("Top on Line5 is not transfer") << Moves{{"модем", {600, kLine5}}} << 2 << 2;
    QTest::newRow("Top a twip below Line5 is transfer")
        << Moves{{"сетевуха", {600, kLine5 + 1}}} << 3 << 2;
    QTest::newRow("Top half a twip above Line5 is storage")
        << Moves{{"хард", {600, kLine5 - 0.5}}} << 3 << 2;

    // The palette edge, Line1.
    QTest::newRow("Left on Line1 is not on the board")
        << Moves{{"клавиатура", {kBoardRight, 600}}} << 2 << 2;
    QTest::newRow("Left 10 twips before Line1 is on the board")
        << Moves{{"клавиатура", {kBoardRight - 10, 600}}} << 3 << 2;
    QTest::newRow("Left half a twip before Line1 is on the board")
        << Moves{{"джойстик", {kBoardRight - 0.5, 600}}} << 3 << 2;
    QTest::newRow("processor on Line1 scores in the palette")
        << Moves{{"процессор", {kBoardRight, 600}}} << 2 << 2;
    QTest::newRow("processor 80 twips before Line1 contributes 0")
        << Moves{{"процессор", {kBoardRight - 80, 600}}} << 1 << 2;
    QTest::newRow("RAM 101 twips before Line1 is on the board")
        << Moves{{"оперативка", {kBoardRight - 101, 600}}} << 0 << 2;

    // Only the top-left corner counts.
    QTest::newRow("storage reaching into the transfer band")
        << Moves{{"блюрей", {3000, 9000}}} << 3 << 2;
    QTest::newRow("transfer picture reaching past the right edge")
        << Moves{{"сетевуха", {12000, 12500}}} << 3 << 2;
}

void Test2ScoringTest::scoresBoard()
{
    QFETCH(Moves, moves);
    QFETCH(int, score);
    QFETCH(int, mark);

    const Test2Mark result = markTest2Board(board(moves));
    QCOMPARE(result.score, score);
    QCOMPARE(result.mark, mark);
}

void Test2ScoringTest::markBoundaries_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("mark");
    QTest::newRow("-2") << -2 << 2;
    QTest::newRow("6") << 6 << 2;
    QTest::newRow("7") << 7 << 3;
    QTest::newRow("8") << 8 << 3;
    QTest::newRow("9") << 9 << 4;
    QTest::newRow("10") << 10 << 4;
    QTest::newRow("11") << 11 << 5;
    QTest::newRow("12") << 12 << 5;
}

void Test2ScoringTest::markBoundaries()
{
    QFETCH(int, score);
    QFETCH(int, mark);
    QCOMPARE(test2Mark(score), mark);
}

QTEST_APPLESS_MAIN(Test2ScoringTest)
#include "test_test2scoring.moc"
