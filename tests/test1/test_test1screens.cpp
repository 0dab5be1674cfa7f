// The questionnaire through its widgets, and the four result screens.

#include "support/test1key.h"
#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "screens/test1/test1.h"
#include "toolkit/screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// The rank options of question 7, row by row from the top, ranks 1 to 7.
const QStringList kRankRows[7] = {
    {"Option7", "Option8", "Option9", "Option10", "Option11", "Option12", "Option13"},
    {"Option20", "Option14", "Option19", "Option18", "Option17", "Option16", "Option15"},
    {"Option27", "Option21", "Option26", "Option25", "Option24", "Option23", "Option22"},
    {"Option28", "Option34", "Option29", "Option30", "Option31", "Option32", "Option33"},
    {"Option35", "Option41", "Option36", "Option37", "Option38", "Option39", "Option40"},
    {"Option42", "Option48", "Option43", "Option44", "Option45", "Option46", "Option47"},
    {"Option49", "Option55", "Option50", "Option51", "Option52", "Option53", "Option54"},
};

Test1 *questionnaire()
{
    return qobject_cast<Test1 *>(ScreenRegistry::instance().existing("test1"));
}

QAbstractButton *answer(const QString &name)
{
    return qobject_cast<QAbstractButton *>(questionnaire()->control(name));
}

// A click on the box or circle of an answer control, as a pupil makes it.
void click(const QString &name)
{
    QAbstractButton *button = answer(name);
    QVERIFY2(button, qPrintable(name));
    QStyleOptionButton option;
    option.initFrom(button);
    const bool isOption = qobject_cast<QRadioButton *>(button) != nullptr;
    const QRect indicator = button->style()->subElementRect(
        isOption ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// Gives the right answers of the questions listed (1..7) with mouse clicks.
void answerRight(const QList<int> &questions)
{
    for (int question : questions)
        for (const QString &name : test1KeyControls(question))
            if (!answer(name)->isChecked())
                CHECKED(click(name));
}

QStringList chosen()
{
    QStringList names;
    const toolkit::ScreenLayout layout = Test1::screenLayout();
    for (const toolkit::ControlDesc &desc : layout.controls) {
        const QString name = QString::fromUtf8(desc.name);
        if (auto *button = qobject_cast<QAbstractButton *>(questionnaire()->control(name));
            button && button->isChecked())
            names << name;
    }
    names.sort();
    return names;
}

QString labelText(const QString &screen, const QString &label)
{
    return ScreenRegistry::instance().existing(screen)->label(label)->text();
}

void openTest1()
{
    QVERIFY(clickControl("f1", "Command13"));
    QCOMPARE(visibleScreens(), QStringList{"test1"});
}

// Result, the screen it leads to with its labels, and back to the main menu.
void pressResult(const QString &screen, int score, const QString &pupil)
{
    CHECKED(click("command1"));
    QCOMPARE(visibleScreens(), QStringList{screen});
    QCOMPARE(resultScore(screen), score);
    QCOMPARE(labelText(screen, "l1"), pupil);
    QCOMPARE(labelText(screen, "l2"), QString::number(score));
}

void backToMenu(const QString &screen)
{
    QVERIFY(clickControl(screen, "command1"));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(resultScore(screen), 0);
}

} // namespace

class Test1ScreensTest : public QObject {
    Q_OBJECT
private slots:
    void nothingPresetAndGroups();
    void answerKeyIsWhatThePupilSees();
    void looseBoxesAreOnTopOfTheirFrame();
    void tabOrder();
    void attemptFromMainMenu_data();
    void attemptFromMainMenu();
    void laterAttemptsRescoreTheKeptAnswers();
    void nameIsPlainText();
};

void Test1ScreensTest::nothingPresetAndGroups()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    CHECKED(openTest1());
    QCOMPARE(chosen(), QStringList{});

    // Question 1 is one group.
    CHECKED(click("Option1"));
    CHECKED(click("Option4"));
    QCOMPARE(chosen(), (QStringList{"Option4"}));
    CHECKED(click("Option6"));
    QCOMPARE(chosen(), (QStringList{"Option6"}));
    // The second line of a wrapped caption takes the click as well.
    QWidget *option4 = questionnaire()->control("Option4");
    QTest::mouseClick(option4, Qt::LeftButton, Qt::NoModifier, QPoint(option4->width() / 2, option4->height() - 3));
    QCOMPARE(chosen(), (QStringList{"Option4"}));
    CHECKED(click("Option6"));

    // Each row of question 7 is a group of its own, apart from question 1.
    CHECKED(click("Option7"));  // Флешка 1
    CHECKED(click("Option20")); // Дискета 1
    CHECKED(click("Option49")); // HD DVD 1
    QCOMPARE(chosen(), (QStringList{"Option20", "Option49", "Option6", "Option7"}));
    CHECKED(click("Option8")); // Флешка 2
    QCOMPARE(chosen(), (QStringList{"Option20", "Option49", "Option6", "Option8"}));
    for (const QStringList &row : kRankRows)
        CHECKED(click(row.last()));
    QCOMPARE(chosen(), (QStringList{"Option13", "Option15", "Option22", "Option33", "Option40",
                                    "Option47", "Option54", "Option6"}));

    // All ten boxes of one question tick together and touch no other question.
    for (int i = 41; i <= 50; ++i)
        CHECKED(click(QStringLiteral("Check%1").arg(i)));
    QCOMPARE(chosen().filter("Check").size(), 10);
    for (int i = 41; i <= 50; ++i)
        QVERIFY(answer(QStringLiteral("Check%1").arg(i))->isChecked());
    CHECKED(click("Check43"));
    QVERIFY(!answer("Check43")->isChecked());
    QCOMPARE(chosen().filter("Check").size(), 9);
    QCOMPARE(chosen().filter("Option").size(), 8);
}

// Each answer of the key is the control of its caption in its question's
// frame (question 7: the rank in the row of its medium).
void Test1ScreensTest::answerKeyIsWhatThePupilSees()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    CHECKED(openTest1());
    Test1 *test1 = questionnaire();
    for (int question = 1; question <= 7; ++question) {
        for (const Test1KeyAnswer &key : test1Key().at(std::size_t(question - 1))) {
            QAbstractButton *button = answer(QString::fromUtf8(key.control));
            QVERIFY2(button, key.control);
            QCOMPARE(button->text(), QString::fromUtf8(key.caption));
            if (key.row) {
                const QList<QLabel *> labels = button->parentWidget()->findChildren<QLabel *>();
                QCOMPARE(labels.size(), 1);
                QCOMPARE(labels.front()->text(), QString::fromUtf8(key.row));
            } else {
                const QWidget *frame = test1->control(QStringLiteral("Frame%1").arg(question));
                QVERIFY(frame);
                const QRect box(button->mapTo(test1, QPoint(0, 0)), button->size());
                QVERIFY2(frame->geometry().contains(box), key.control);
            }
        }
    }
}

void Test1ScreensTest::looseBoxesAreOnTopOfTheirFrame()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    CHECKED(openTest1());
    Test1 *test1 = questionnaire();
    const struct {
        const char *box;
        const char *frame;
        const char *neighbour; // the box in the same column of the same frame
    } loose[] = {
        {"Check2", "Frame2", "Check1"},   {"Check9", "Frame2", "Check10"},
        {"Check19", "Frame3", "Check18"}, {"Check20", "Frame3", "Check11"},
        {"Check29", "Frame4", "Check21"}, {"Check30", "Frame4", "Check28"},
    };
    for (const auto &entry : loose) {
        QWidget *box = test1->control(entry.box);
        QWidget *frame = test1->control(entry.frame);
        QWidget *neighbour = test1->control(entry.neighbour);
        QCOMPARE(box->parentWidget(), test1);
        QVERIFY2(frame->geometry().contains(box->geometry()), entry.box);
        QCOMPARE(box->x() - frame->x(), neighbour->x());
        // A click on the box reaches the box, not the frame beneath it.
        QCOMPARE(test1->childAt(box->geometry().center()), box);
        CHECKED(click(entry.box));
        QVERIFY2(answer(entry.box)->isChecked(), entry.box);
    }
}

void Test1ScreensTest::tabOrder()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered());
    CHECKED(openTest1());
    QStringList expected;
    for (int i = 1; i <= 6; ++i)
        expected << QStringLiteral("Option%1").arg(i);
    for (int i = 1; i <= 50; ++i)
        expected << QStringLiteral("Check%1").arg(i);
    for (const QStringList &row : kRankRows)
        expected << row;
    expected << "command1";

    QStringList chain;
    QWidget *widget = questionnaire()->control("Option1");
    while (widget && chain.size() < expected.size()) {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(chain, expected);
}

void Test1ScreensTest::attemptFromMainMenu_data()
{
    QTest::addColumn<QList<int>>("rightQuestions");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("mark");

    const QString learn = "Открываем тетрадь и\u00a0учим, учим, учим...";
    QTest::newRow("0") << QList<int>{} << 0 << "two" << "Ваша отметка\u00a0—\u00a02. " + learn;
    QTest::newRow("1") << QList<int>{7} << 1 << "two" << "Ваша отметка\u00a0—\u00a02. " + learn;
    QTest::newRow("2") << QList<int>{2, 3} << 2 << "two" << "Ваша отметка\u00a0—\u00a02. " + learn;
    QTest::newRow("3") << QList<int>{1, 4, 6} << 3 << "two" << "Ваша отметка\u00a0—\u00a02. " + learn;
    QTest::newRow("4") << QList<int>{1, 2, 3, 4} << 4 << "Three" << "Ваша отметка\u00a0—\u00a03. " + learn;
    QTest::newRow("5") << QList<int>{3, 4, 5, 6, 7} << 5 << "Four"
                       << "Ваша отметка\u00a0—\u00a04. Недурно, но можно было бы и\u00a0лучше.";
    QTest::newRow("6") << QList<int>{1, 2, 3, 4, 5, 7} << 6 << "Four"
                       << "Ваша отметка\u00a0—\u00a04. Недурно, но можно было бы и\u00a0лучше.";
    QTest::newRow("7") << QList<int>{1, 2, 3, 4, 5, 6, 7} << 7 << "five"
                       << "Ваша отметка\u00a0—\u00a05. Так держать!!!";
}

void Test1ScreensTest::attemptFromMainMenu()
{
    QFETCH(QList<int>, rightQuestions);
    QFETCH(int, score);
    QFETCH(QString, screen);
    QFETCH(QString, mark);

    ProgramFixture program;
    QVERIFY(program.startRegistered("Соколова Анна"));
    CHECKED(openTest1());
    CHECKED(answerRight(rightQuestions));
    const QStringList answers = chosen();

    CHECKED(pressResult(screen, score, "Соколова Анна"));
    for (int q = 1; q <= 7; ++q)
        QCOMPARE(int(questionnaire()->questionResult(q)), rightQuestions.contains(q) ? 1 : 0);
    toolkit::Screen *result = program.screen(screen);
    QCOMPARE(labelText(screen, "Label1"), mark);
    QCOMPARE(result->focusWidget(), result->control("C1"));

    CHECKED(backToMenu(screen));
    CHECKED(openTest1());
    QCOMPARE(chosen(), answers);
    CHECKED(pressResult(screen, score, "Соколова Анна"));
    QCOMPARE(ScreenRegistry::instance().creations("test1"), 1);
    QCOMPARE(ScreenRegistry::instance().creations(screen), 1);
    QVERIFY(program.desktop.boxes.isEmpty());
}

void Test1ScreensTest::laterAttemptsRescoreTheKeptAnswers()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered("Орлов Пётр"));
    CHECKED(openTest1());
    CHECKED(answerRight({1, 2, 3, 4, 7}));
    CHECKED(pressResult("Four", 5, "Орлов Пётр"));
    CHECKED(backToMenu("Four"));

    CHECKED(openTest1());
    CHECKED(answerRight({6}));
    CHECKED(pressResult("Four", 6, "Орлов Пётр"));
    CHECKED(backToMenu("Four"));

    CHECKED(openTest1());
    CHECKED(answerRight({5}));
    CHECKED(pressResult("five", 7, "Орлов Пётр"));
    CHECKED(backToMenu("five"));

    // Флешка moved from rank 6 to 5: the order is no longer complete.
    CHECKED(openTest1());
    CHECKED(click("Option11"));
    QVERIFY(!answer("Option12")->isChecked());
    CHECKED(pressResult("Four", 6, "Орлов Пётр"));
    QCOMPARE(int(questionnaire()->questionResult(7)), 0);
    QCOMPARE(int(questionnaire()->questionResult(6)), 1);
    QCOMPARE(ScreenRegistry::instance().creations("Four"), 1);
}

void Test1ScreensTest::nameIsPlainText()
{
    const QString pupil = "<b>Иванов</b> &lt;Иван&gt;";
    ProgramFixture program;
    QVERIFY(program.startRegistered(pupil));
    CHECKED(openTest1());
    CHECKED(pressResult("two", 0, pupil));
    QLabel *l1 = program.screen("two")->label("l1");
    QCOMPARE(l1->textFormat(), Qt::PlainText);
}

QTEST_MAIN(Test1ScreensTest)
#include "test_test1screens.moc"
