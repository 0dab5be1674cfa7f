// What a screen reader finds on every screen: a name for each window, for each
// control that takes the focus and for each question's frame, and on the result
// screens the whole result as the window's description.

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "screens/common/resultscreen.h"
#include "toolkit/screen.h"

#include <QAccessible>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

struct Finding {
    QString path;    // object names from the window down
    QString problem;
};

// Walks the accessibility tree below an interface and lists each focusable
// element without a name.
void walk(QAccessibleInterface *iface, const QString &path, QList<Finding> &findings, int &focusable)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child)
            continue;
        QObject *object = child->object();
        const QString here = path + QLatin1Char('/')
            + (object ? object->objectName() + QLatin1Char(':') + QLatin1String(object->metaObject()->className())
                      : QString());
        if (child->state().focusable) {
            ++focusable;
            if (child->text(QAccessible::Name).trimmed().isEmpty())
                findings.append({here, QStringLiteral("focusable without a name")});
        }
        walk(child, here, findings, focusable);
    }
}

QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(which) : QString();
}

const QString kPupil = QStringLiteral("Петрова Анна");

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareTestApplication();
        QAccessible::setActive(true);
    }
    void everyScreen_data();
    void everyScreen();
    void registrationNamesAndBuddies();
    void classBoxesKeepTheirNames_data();
    void classBoxesKeepTheirNames();
    void descriptionsReadOnArrival();
    void rankOptionsSayTheirRow();
    void questionFramesNamedByQuestion();
    void resultDescriptionFollowsEachShowing();
    void focusMarkAfterTab();
};

void AccessibilityTest::everyScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("score"); // on a result screen; -100 elsewhere
    const QHash<QString, int> scores{{"two", 1},    {"Three", 4}, {"Four", 5},   {"five", 7},
                                     {"two2", -2},  {"three2", 7}, {"four2", 9}, {"five2", 12}};
    for (const QString &name : ScreenRegistry::names())
        QTest::newRow(name.toUtf8()) << name << scores.value(name, -100);
}

void AccessibilityTest::everyScreen()
{
    QFETCH(QString, screen);
    QFETCH(int, score);
    ProgramFixture program;
    QVERIFY(program.startRegistered(kPupil));
    if (score != -100)
        setResultScore(screen, score);
    navigate(program.screen(QStringLiteral("f1")), screen);
    toolkit::Screen *window = ScreenRegistry::instance().existing(screen);
    QVERIFY(window);
    QVERIFY(window->isVisible());

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    QVERIFY(iface);
    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), "the window has no name");

    QList<Finding> findings;
    int focusable = 0;
    walk(iface, screen, findings, focusable);
    QVERIFY(focusable > 0);
    for (const Finding &finding : findings)
        qWarning("%s: %s", qPrintable(finding.path), qPrintable(finding.problem));
    QVERIFY(findings.isEmpty());

    if (score != -100) {
        const QString description = iface->text(QAccessible::Description);
        QVERIFY2(description.contains(kPupil), qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("Вы набрали %1 %2").arg(score).arg(pointsWord(score))),
                 qPrintable(description));
        QVERIFY2(description.contains(QStringLiteral("Ваша отметка")), qPrintable(description));
    }
}

void AccessibilityTest::registrationNamesAndBuddies()
{
    ProgramFixture program;
    program.start();
    toolkit::Screen *f0 = program.screen(QStringLiteral("f0"));
    QCOMPARE(accessibleText(f0->control("Text1"), QAccessible::Name), QStringLiteral("Фамилия, имя"));
    QCOMPARE(accessibleText(f0->control("Combo1"), QAccessible::Name), QStringLiteral("Класс, номер"));
    QCOMPARE(accessibleText(f0->control("Combo2"), QAccessible::Name), QStringLiteral("Класс, буква"));
    QCOMPARE(f0->label(QStringLiteral("Label1"))->buddy(), f0->control("Text1"));
    QCOMPARE(f0->label(QStringLiteral("Label2"))->buddy(), f0->control("Combo1"));
}

void AccessibilityTest::classBoxesKeepTheirNames_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("value");
    QTest::newRow("number") << "Combo1" << "Класс, номер" << 2 << "9";
    QTest::newRow("letter") << "Combo2" << "Класс, буква" << 1 << "б";
}

// A class box is named by what it is for, not by what it holds (Qt on Linux
// would name it by its text), and not by the label "Класс" beside both boxes;
// what it holds is its value.
void AccessibilityTest::classBoxesKeepTheirNames()
{
    QFETCH(QString, box);
    QFETCH(QString, name);
    QFETCH(int, item);
    QFETCH(QString, value);
    ProgramFixture program;
    program.start();
    auto *combo = qobject_cast<QComboBox *>(program.screen(QStringLiteral("f0"))->control(box));
    QVERIFY(combo);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    combo->setCurrentIndex(item);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), value);
    QVERIFY(iface->relations(QAccessible::Label).isEmpty());
    // Its list and its edit field are its children, as in any combo box.
    QCOMPARE(iface->childCount(), 2);
    QCOMPARE(iface->child(1)->object(), combo->lineEdit());
    QCOMPARE(iface->indexOfChild(iface->child(0)), 0);
}

// What a screen reader reads as a window comes up, its description: the main
// menu's introduction, the board's instruction with its keys.
void AccessibilityTest::descriptionsReadOnArrival()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered(kPupil));
    const QString intro =
        accessibleText(program.screen(QStringLiteral("f1")), QAccessible::Description);
    QVERIFY2(intro.startsWith(QStringLiteral("В\u00a0основу архитектуры")), qPrintable(intro));
    QVERIFY2(intro.endsWith(QStringLiteral("и\u00a0шины управления.")), qPrintable(intro));
    QVERIFY(!intro.contains(QChar(0x2060)));

    toolkit::Screen *board = program.screen(QStringLiteral("Test2"));
    const QString instruction = accessibleText(board, QAccessible::Description);
    const QString title = board->label(QStringLiteral("Label1"))->text();
    QVERIFY2(instruction.startsWith(title + QLatin1Char('.')), qPrintable(instruction));
    for (const char *caption : {"Label2", "Label3", "Label4", "Label5"}) {
        const QString band = board->label(QString::fromLatin1(caption))->text();
        QVERIFY2(instruction.contains(QStringLiteral("«%1»").arg(band)), qPrintable(band));
    }
    QVERIFY(instruction.contains(QStringLiteral("Клавиша 0 возвращает её в палитру")));
    QVERIFY(instruction.contains(QStringLiteral("к кнопке «Результат»")));
}

void AccessibilityTest::rankOptionsSayTheirRow()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered(kPupil));
    toolkit::Screen *test1 = program.screen(QStringLiteral("test1"));
    QCOMPARE(accessibleText(test1->control("Option7"), QAccessible::Name), QStringLiteral("Флешка: 1"));
    QCOMPARE(accessibleText(test1->control("Option20"), QAccessible::Name), QStringLiteral("Дискета: 1"));
    QCOMPARE(accessibleText(test1->control("Option14"), QAccessible::Name), QStringLiteral("Дискета: 2"));
    QCOMPARE(accessibleText(test1->control("Option54"), QAccessible::Name), QStringLiteral("HD DVD: 7"));
    QVERIFY(accessibleText(test1->control("Option54"), QAccessible::Description)
                .startsWith(QStringLiteral("7) Расположите носители информации")));
}

void AccessibilityTest::questionFramesNamedByQuestion()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered(kPupil));
    toolkit::Screen *test1 = program.screen(QStringLiteral("test1"));
    QCOMPARE(accessibleText(test1->control("Frame1"), QAccessible::Name),
             QStringLiteral("1) Какой принцип используется в архитектуре современных ПК?"));
    QCOMPARE(accessibleText(test1->control("Frame6"), QAccessible::Name),
             QStringLiteral("6) В каких из перечисленных устройств информация стирается при отключении "
                            "электропитания?"));
    // A box that lies over its question's frame rather than in it is described
    // by the question all the same.
    QCOMPARE(accessibleText(test1->control("Check2"), QAccessible::Description),
             QStringLiteral("2) Из нижеперечисленных выберите устройства ввода информации"));
    QCOMPARE(accessibleText(test1->control("Check2"), QAccessible::Name), QStringLiteral("Клавиатура"));
}

void AccessibilityTest::resultDescriptionFollowsEachShowing()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered(kPupil));
    setResultScore(QStringLiteral("five2"), 11);
    navigate(program.screen(QStringLiteral("f1")), QStringLiteral("five2"));
    toolkit::Screen *five2 = program.screen(QStringLiteral("five2"));
    QCOMPARE(accessibleText(five2, QAccessible::Name), QStringLiteral("Отметка за тест 2"));
    QCOMPARE(accessibleText(five2, QAccessible::Description),
             QStringLiteral("Петрова Анна. Вы набрали 11 баллов. Ваша отметка\u00a0—\u00a05. Так держать!!!"));
    navigate(five2, QStringLiteral("f1"));
    setResultScore(QStringLiteral("five2"), 12);
    navigate(program.screen(QStringLiteral("f1")), QStringLiteral("five2"));
    QVERIFY(accessibleText(five2, QAccessible::Description).contains(QStringLiteral("12 баллов")));
}

// The colours on the line where a focused button draws its focus mark.
QSet<QRgb> markLineColours(QWidget *button)
{
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int x = 4; x < image.width() - 4; ++x)
        colours.insert(image.pixel(x, 3) & 0xFFFFFFu);
    return colours;
}

// A pupil on the mouse sees the buttons as they were; once Tab has moved the
// focus, the focused button carries a mark of black and white dots, which
// shows on any face colour.
void AccessibilityTest::focusMarkAfterTab()
{
    ProgramFixture program;
    QVERIFY(program.startRegistered(kPupil));
    toolkit::Screen *f1 = program.screen(QStringLiteral("f1"));
    f1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f1));
    QWidget *first = f1->control("command1");
    QVERIFY(first->hasFocus());
    const QSet<QRgb> before = markLineColours(first);
    QVERIFY(!before.contains(0x000000u) || !before.contains(0xFFFFFFu));

    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(f1->focusWidget(), f1->control("Command2"));
    QVERIFY(markLineColours(first) == before);
    QTest::keyClick(f1->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f1->focusWidget(), first);
    const QSet<QRgb> after = markLineColours(first);
    QVERIFY(after.contains(0x000000u));
    QVERIFY(after.contains(0xFFFFFFu));
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
