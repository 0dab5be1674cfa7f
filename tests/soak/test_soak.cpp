// Random but legal use of the whole program: clicks anywhere on the shown
// screen, drags on the Test 2 board, typing, keys, the close box and answers to
// message boxes, all chosen from one seed. After every action the rules that
// must always hold are checked, and at the end every screen must have been
// reached: the walk leans towards the buttons it has not tried yet and the
// ways to them, and pupils who know some answers aim at the marks not seen yet.
//
// SOAK_SEED=N reproduces a run, SOAK_ACTIONS=N sets how many actions it takes.

#include "support/test1key.h"
#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "app/pupil.h"
#include "screens/test1/test1resultscreen.h"
#include "screens/test1/test1scoring.h"
#include "screens/test2/test2board.h"
#include "screens/test2/test2devices.h"
#include "screens/test2/test2resultscreen.h"
#include "screens/test2/test2scoring.h"
#include "toolkit/formbutton.h"
#include "toolkit/formpicture.h"
#include "toolkit/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace {

// A press and a release on an open list's window. The press may close the
// list, and Qt 5 then destroys its window: the release goes only to a window
// that still exists.
void clickPopupKey(QWindow *window, Qt::Key key)
{
    const QPointer<QWindow> target(window);
    QTest::sendKeyEvent(QTest::Press, window, key, QString(), Qt::NoModifier);
    if (target)
        QTest::sendKeyEvent(QTest::Release, window, key, QString(), Qt::NoModifier);
}

void clickPopup(QWindow *window, QPoint at)
{
    const QPointer<QWindow> target(window);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    if (target)
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

const QString kExitTitle = QStringLiteral("Выход из программы");
const QString kErrorTitle = QStringLiteral("Ошибка!");

// Answers every message box at random and watches how the program may end:
// only by OK in the exit confirmation, from within that same handler. Typing
// goes on after that OK, as keys already queued reach the screens until the
// event loop ends; the confirmation must not open again.
class SoakDesktop : public toolkit::Desktop {
public:
    explicit SoakDesktop(std::mt19937_64 &rng)
        : m_rng(rng)
    {
    }

    toolkit::MessageAnswer messageBox(const QString &prompt, toolkit::MessageBoxKind kind,
                                      const QString &title) override
    {
        ++boxes;
        toolkit::MessageAnswer answer = toolkit::MessageAnswer::Ok;
        if (title == kExitTitle) {
            if (endCalls > 0)
                fault = QStringLiteral("the exit confirmation opened again after OK");
            if (prompt != QStringLiteral("Вы уверены?") || kind != toolkit::kConfirmationBox)
                fault = QStringLiteral("exit confirmation with prompt %1, not of its kind").arg(prompt);
            // Mostly Cancel, so that a run goes on long enough to reach everything.
            answer = std::uniform_int_distribution<int>(0, 99)(m_rng) < 12 ? toolkit::MessageAnswer::Ok
                                                                            : toolkit::MessageAnswer::Cancel;
            exitAsked = true;
            exitAccepted = answer == toolkit::MessageAnswer::Ok;
            m_endAllowed = exitAccepted;
        } else if (title == kErrorTitle) {
            if (kind != toolkit::kWarningBox)
                fault = QStringLiteral("error box not a warning");
            errorShown = true;
            m_endAllowed = false;
        } else {
            fault = QStringLiteral("unexpected message box %1: %2").arg(title, prompt);
        }
        return answer;
    }

    void endProgram() override
    {
        if (!m_endAllowed)
            fault = QStringLiteral("the program ended without an accepted exit confirmation");
        m_endAllowed = false;
        ++endCalls;
    }

    // Before each action.
    void beginAction()
    {
        exitAsked = exitAccepted = errorShown = false;
        m_endAllowed = false;
    }

    int boxes = 0;
    int endCalls = 0;
    bool exitAsked = false;
    bool exitAccepted = false;
    bool errorShown = false;
    QString fault;

private:
    std::mt19937_64 &m_rng;
    bool m_endAllowed = false;
};

const QStringList kTest1Results = {"two", "Three", "Four", "five"};
const QStringList kTest2Results = {"two2", "three2", "four2", "five2"};

const TestFacts &test1() { static const TestFacts facts = test1Facts(); return facts; }
const TestFacts &test2() { static const TestFacts facts = test2Facts(); return facts; }

// Which scores each result screen may show: the scores of its test whose mark
// it gives.
bool scoreFits(const QString &screen, int score)
{
    if (kTest1Results.contains(screen))
        return test1().scoreFits(score) && Test1ResultScreen::forMark(test1().markFor(score)) == screen;
    if (kTest2Results.contains(screen))
        return test2().scoreFits(score) && Test2ResultScreen::forMark(test2().markFor(score)) == screen;
    return false;
}

// Drags released outside the window are part of the game, and Qt's test library
// warns about each such event; the offscreen platform warns that it cannot
// raise windows or grab the keyboard.
QtMessageHandler previousHandler = nullptr;
void quietOutsideWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.contains(QLatin1String("occurs outside target window"))
            || message.startsWith(QLatin1String("This plugin does not support"))))
        return;
    previousHandler(type, context, message);
}

class Soak {
public:
    explicit Soak(quint64 seed)
        : m_rng(seed)
    {
    }

    // Runs the actions; returns the first broken rule, or an empty text.
    QString run(int actions)
    {
        startRun();
        QString fault = check(QStringLiteral("start-up"));
        for (m_action = 1; fault.isEmpty() && m_action <= actions; ++m_action) {
            m_desktop->beginAction();
            const QString before = currentScreenName();
            const QString what = act();
            remember(what);
            fault = check(before);
            if (fault.isEmpty() && m_desktop->exitAccepted) {
                // The pupil ended the program: a new run starts.
                ++m_runs;
                startRun();
                fault = check(QStringLiteral("start-up"));
            }
        }
        return fault;
    }

    // The last actions, the one that broke a rule last.
    QStringList history() const { return QStringList(m_history.begin(), m_history.end()); }

    int runs() const { return m_runs; }
    int registrations() const { return m_registrations; }
    const QSet<QString> &screensSeen() const { return m_everSeen; }

private:
    int random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    bool chance(int percent) { return random(0, 99) < percent; }

    void startRun()
    {
        // Each run's desktop answers in place of its fixture's: it is made after it.
        m_desktop.reset();
        m_program.reset();
        m_program = std::make_unique<ProgramFixture>();
        m_desktop.emplace(m_rng);
        m_seen.clear();
        m_registered = false;
        m_name.clear();
        // Some pupils know answers, so that every result screen is reached.
        m_skill = std::array<int, 4>{0, 25, 50, 90}[std::size_t(random(0, 3))];
        aimTest1();
        aimTest2();
        m_program->start();
    }

    toolkit::Screen *currentScreen() const
    {
        const QStringList shown = visibleScreens();
        return shown.size() == 1 ? ScreenRegistry::instance().existing(shown.front()) : nullptr;
    }

    QString currentScreenName() const
    {
        toolkit::Screen *screen = currentScreen();
        return screen ? screen->screenName() : QString();
    }

    QPoint randomPointIn(const QRect &rect)
    {
        return QPoint(random(rect.left(), rect.right()), random(rect.top(), rect.bottom()));
    }

    Qt::MouseButton randomButton()
    {
        const int r = random(0, 9);
        return r < 7 ? Qt::LeftButton : r < 9 ? Qt::RightButton : Qt::MiddleButton;
    }

    QString act()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return actOnPopup(popup);
        toolkit::Screen *screen = currentScreen();
        if (!screen)
            return QStringLiteral("nothing to act on");
        if (m_everSeen.size() < allScreenNames().size() && chance(25))
            if (const std::optional<QString> way = explore(screen))
                return *way;
        if (screen->screenName() == QLatin1String("f0") && chance(20))
            return registerKnowingly(screen);
        if (screen->screenName() == QLatin1String("f1") && chance(m_skill))
            if (const std::optional<QString> test = openTestToAim(screen))
                return *test;
        if (screen->screenName() == QLatin1String("Test2") && chance(m_skill))
            return dragKnowingly(screen);
        if (screen->screenName() == QLatin1String("test1") && chance(m_skill))
            return answerKnowingly(screen);
        const int r = random(0, 99);
        if (screen->screenName() == QLatin1String("Test2") && r < 35)
            return drag(screen);
        if (r < 75)
            return click(screen);
        if (r < 85)
            return type(screen);
        if (r < 98)
            return key(screen);
        screen->close();
        return QStringLiteral("close box of %1").arg(screen->screenName());
    }

    QString click(toolkit::Screen *screen)
    {
        const QPoint at = randomPointIn(screen->rect());
        const Qt::MouseButton button = randomButton();
        QWidget *under = screen->childAt(at);
        const QString target = under ? under->objectName() : QString();
        QTest::mouseClick(screen->windowHandle(), button, {}, at);
        return QStringLiteral("click %1 on %2 at %3,%4 (%5)")
            .arg(int(button)).arg(screen->screenName()).arg(at.x()).arg(at.y()).arg(target);
    }

    // How many steps along buttons already tried each screen is from one
    // with a button not tried yet (0: it has one itself); screens without a
    // way there are left out.
    QHash<QString, int> stepsToUntried() const
    {
        QHash<QString, int> steps;
        for (auto screen = m_buttons.begin(); screen != m_buttons.end(); ++screen)
            for (const QString &button : screen.value())
                if (!m_ways.value(screen.key()).contains(button))
                    steps.insert(screen.key(), 0);
        for (bool shorter = true; shorter;) {
            shorter = false;
            for (auto from = m_ways.begin(); from != m_ways.end(); ++from) {
                for (const QString &to : from.value()) {
                    if (to == from.key() || !steps.contains(to))
                        continue;
                    const int viaTo = steps.value(to) + 1;
                    if (!steps.contains(from.key()) || steps.value(from.key()) > viaTo) {
                        steps.insert(from.key(), viaTo);
                        shorter = true;
                    }
                }
            }
        }
        return steps;
    }

    // Presses a button not tried yet, or one on the shortest way to such a
    // button, and learns where it leads. Nothing when there is none.
    std::optional<QString> explore(toolkit::Screen *screen)
    {
        const QString name = screen->screenName();
        QStringList buttons;
        for (const toolkit::FormButton *button : screen->findChildren<toolkit::FormButton *>())
            if (button->isVisible() && button->isEnabled())
                buttons << button->objectName();
        m_buttons.insert(name, buttons);
        const QHash<QString, int> steps = stepsToUntried();
        if (!steps.contains(name))
            return std::nullopt;
        QStringList onTheWay;
        for (const QString &button : buttons) {
            const auto tried = m_ways.value(name).constFind(button);
            if (steps.value(name) == 0 ? tried == m_ways.value(name).constEnd()
                                       : tried != m_ways.value(name).constEnd() && *tried != name
                                             && steps.value(*tried, -2) == steps.value(name) - 1)
                onTheWay << button;
        }
        if (onTheWay.isEmpty())
            return std::nullopt;
        const QString chosen = onTheWay.at(random(0, int(onTheWay.size()) - 1));
        const QWidget *button = screen->control(chosen);
        QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(screen, button->rect().center()));
        const QString now = currentScreenName();
        m_ways[name].insert(chosen, now.isEmpty() ? name : now);
        return QStringLiteral("explore %1 on %2, to %3").arg(chosen, name, now);
    }

    // A pupil who registers fills the first empty field, the name typed, the
    // class number and letter chosen in their lists with the arrow key, then
    // presses "Начнём, пожалуй =)": one step at a time.
    QString registerKnowingly(toolkit::Screen *f0)
    {
        QLineEdit *name = f0->textBox(QStringLiteral("Text1"));
        QComboBox *number = f0->combo(QStringLiteral("Combo1"));
        QComboBox *letter = f0->combo(QStringLiteral("Combo2"));
        QWidget *start = f0->control(QStringLiteral("command1"));
        if (!name || !number || !letter || !start)
            return click(f0);
        QWidget *field = nullptr;
        if (name->text().trimmed().isEmpty())
            field = name;
        else if (number->currentText().trimmed().isEmpty())
            field = number;
        else if (letter->currentText().trimmed().isEmpty())
            field = letter;
        QWindow *window = f0->windowHandle();
        if (!field) {
            QTest::mouseClick(window, Qt::LeftButton, {}, start->geometry().center());
            return QStringLiteral("register as %1").arg(name->text());
        }
        QTest::mouseClick(window, Qt::LeftButton, {}, field->mapTo(f0, QPoint(8, field->height() / 2)));
        if (field != name) {
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Down, QString(), Qt::NoModifier);
            return QStringLiteral("choose in %1").arg(field->objectName());
        }
        return QStringLiteral("name: ") + type(f0);
    }

    // A pupil who knows answers opens a test that still has a result screen
    // not reached, from the main menu.
    std::optional<QString> openTestToAim(toolkit::Screen *f1)
    {
        QStringList tests;
        for (const auto &[button, results] : {std::pair{"Command13", kTest1Results},
                                              std::pair{"Command14", kTest2Results}})
            if (std::any_of(results.begin(), results.end(),
                            [this](const QString &screen) { return !m_everSeen.contains(screen); }))
                tests << QString::fromLatin1(button);
        if (tests.isEmpty())
            return std::nullopt;
        QWidget *button = f1->control(tests.at(random(0, int(tests.size()) - 1)));
        if (!button)
            return std::nullopt;
        QTest::mouseClick(f1->windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        return QStringLiteral("open the test of %1 to aim at its marks").arg(button->objectName());
    }

    // A score of lowest..highest that shows a result screen not reached yet,
    // else any of them.
    int aim(const QStringList &results, int lowest, int highest)
    {
        QList<int> scores;
        for (int score = lowest; score <= highest; ++score)
            for (const QString &screen : results)
                if (!m_everSeen.contains(screen) && scoreFits(screen, score))
                    scores << score;
        return scores.isEmpty() ? random(lowest, highest) : scores.at(random(0, int(scores.size()) - 1));
    }

    // The questions of Test 1 the pupil knows, as many as the score aimed at.
    void aimTest1()
    {
        m_aim1 = aim(kTest1Results, test1().lowestScore, test1().highestScore);
        std::vector<int> questions{1, 2, 3, 4, 5, 6, 7};
        std::shuffle(questions.begin(), questions.end(), m_rng);
        m_known1 = QSet<int>(questions.begin(), questions.begin() + m_aim1);
    }

    // The devices of Test 2 the pupil knows: the processor and the RAM, which
    // score 2 by staying in the palette, and as many others as the rest of the
    // score aimed at.
    void aimTest2()
    {
        m_aim2 = aim(kTest2Results, 2, test2().highestScore);
        std::vector<int> tags;
        for (const BoardDevice &device : boardDevices())
            if (device.deviceClass != DeviceClass::None)
                tags.push_back(device.tag);
        std::shuffle(tags.begin(), tags.end(), m_rng);
        m_known2 = QSet<int>(tags.begin(), tags.begin() + (m_aim2 - 2));
    }

    // Aims anew once the screen of the score aimed at has been reached.
    void aimAgainWhenReached(const QStringList &results, int aimed, void (Soak::*aimAgain)())
    {
        for (const QString &screen : results)
            if (scoreFits(screen, aimed) && m_everSeen.contains(screen)
                && m_everSeen.size() < allScreenNames().size()) {
                (this->*aimAgain)();
                return;
            }
    }

    QString drag(toolkit::Screen *board)
    {
        const auto pictures = board->findChildren<toolkit::FormPicture *>();
        if (pictures.isEmpty())
            return click(board);
        toolkit::FormPicture *picture = pictures.at(random(0, int(pictures.size()) - 1));
        QWindow *window = board->windowHandle();
        const QPoint from = randomPointIn(picture->geometry());
        const QRect around = board->rect().adjusted(-40, -40, 40, 40);
        const QPoint to = chance(85) ? randomPointIn(board->rect()) : randomPointIn(around);
        const Qt::MouseButton button = randomButton();
        QTest::mousePress(window, button, {}, from);
        const int steps = random(0, 5);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window, from + (to - from) * i / (steps + 1));
        QTest::mouseRelease(window, button, {}, to);
        return QStringLiteral("drag %1 with %2 from %3,%4 to %5,%6")
            .arg(picture->objectName()).arg(int(button)).arg(from.x()).arg(from.y())
            .arg(to.x()).arg(to.y());
    }

    // A pupil who knows some questions of Test 1 gives their answers and makes
    // sure the others are wrong (unticks a box of the key, or chooses another
    // option in its group), one click at a time; then presses "Результат".
    QString answerKnowingly(toolkit::Screen *test1)
    {
        aimAgainWhenReached(kTest1Results, m_aim1, &Soak::aimTest1);
        QList<QAbstractButton *> clicks;
        for (int question = 1; question <= 7; ++question) {
            QList<QAbstractButton *> key;
            for (const QString &name : test1KeyControls(question))
                if (auto *answer = qobject_cast<QAbstractButton *>(test1->control(name)))
                    key << answer;
            if (key.isEmpty())
                return click(test1);
            const bool right = std::all_of(key.begin(), key.end(),
                                           [](const QAbstractButton *answer) { return answer->isChecked(); });
            if (m_known1.contains(question)) {
                for (QAbstractButton *answer : key)
                    if (!answer->isChecked())
                        clicks << answer;
            } else if (right) {
                QAbstractButton *answer = key.front();
                if (qobject_cast<QRadioButton *>(answer)) {
                    const auto group = answer->parentWidget()->findChildren<QRadioButton *>(
                        QString(), Qt::FindDirectChildrenOnly);
                    for (QRadioButton *other : group)
                        if (other != answer) {
                            answer = other;
                            break;
                        }
                }
                clicks << answer;
            }
        }
        QWidget *target = clicks.isEmpty() ? test1->control(QStringLiteral("command1"))
                                           : clicks.at(random(0, int(clicks.size()) - 1));
        if (!target)
            return click(test1);
        const QPoint at = target->mapTo(test1, QPoint(std::min(8, target->width() / 2),
                                                      target->height() / 2));
        QTest::mouseClick(test1->windowHandle(), Qt::LeftButton, {}, at);
        return QStringLiteral("answer %1 at %2,%3").arg(target->objectName()).arg(at.x()).arg(at.y());
    }

    // A pupil who knows some devices of Test 2 drags each of them that is not
    // yet where it belongs into the band of its class, every other device into
    // the band below its own (the last band's into the first), and the
    // processor and the RAM into the palette; with every picture in place they
    // press "Результат".
    QString dragKnowingly(toolkit::Screen *board)
    {
        aimAgainWhenReached(kTest2Results, m_aim2, &Soak::aimTest2);
        // Where each picture goes, in twips: clear of the band captions on the
        // left and of the lines.
        const auto place = [this](int tag) {
            using namespace test2board;
            const BoardDevice *device = deviceWithTag(tag);
            if (!device || device->deviceClass == DeviceClass::None)
                return QRect(kBoardRight + 20, 0, kClientWidth - kBoardRight - 200, kClientHeight - 140);
            const int own = int(device->deviceClass) - int(DeviceClass::Input);
            const Band &band = kBands[m_known2.contains(tag) ? own : (own + 1) % int(std::size(kBands))];
            const int top = band.top == 0 ? 0 : band.top + 20;
            return QRect(3300, top, 9000, band.bottom - 20 - top);
        };
        QList<toolkit::FormPicture *> misplaced;
        for (toolkit::FormPicture *picture : board->findChildren<toolkit::FormPicture *>()) {
            if (!place(picture->tag()).contains(QPoint(int(picture->left()), int(picture->top()))))
                misplaced << picture;
        }
        QWindow *window = board->windowHandle();
        if (misplaced.isEmpty()) {
            QWidget *result = board->control(QStringLiteral("Command13"));
            if (!result)
                return click(board);
            QTest::mouseClick(window, Qt::LeftButton, {}, result->geometry().center());
            return QStringLiteral("Результат on a finished board");
        }
        toolkit::FormPicture *picture = misplaced.at(random(0, int(misplaced.size()) - 1));
        const QRect twips = place(picture->tag());
        const QPoint to = randomPointIn(QRect(twips.topLeft() / 15, twips.size() / 15));
        const QPoint from = randomPointIn(picture->geometry());
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, (from + to) / 2);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        return QStringLiteral("drag %1 where it belongs, to %2,%3")
            .arg(picture->objectName()).arg(to.x()).arg(to.y());
    }

    QString randomText()
    {
        static const QString pool = QStringLiteral(
            "abcxyzABCXYZ0123456789 .,-_!?<>&\"'абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЖЯ");
        static const char32_t extra[] = {U'😀', U'\u05D0', U'\u202E', U'\u0301', U'\u00A0'};
        QString text;
        const int length = random(1, 12);
        for (int i = 0; i < length; ++i) {
            if (chance(5))
                text += QString::fromUcs4(&extra[random(0, 4)], 1);
            else
                text += pool.at(random(0, int(pool.size()) - 1));
        }
        return text;
    }

    static Qt::Key keyOf(const QString &character)
    {
        const QChar c = character.at(0);
        if (c == QLatin1Char(' '))
            return Qt::Key_Space;
        if (c.unicode() < 128 && c.isLetterOrNumber())
            return Qt::Key(c.toUpper().unicode());
        return Qt::Key_unknown;
    }

    QString type(toolkit::Screen *screen)
    {
        const QString text = randomText();
        QWindow *window = screen->windowHandle();
        const auto points = text.toUcs4();
        for (uint point : points) {
            const char32_t code = char32_t(point);
            const QString character = QString::fromUcs4(&code, 1);
            QTest::sendKeyEvent(QTest::Click, window, keyOf(character), character, Qt::NoModifier);
            if (QApplication::activePopupWidget() || currentScreen() != screen)
                break;
        }
        QWidget *focus = screen->focusWidget();
        return QStringLiteral("type \"%1\" on %2 into %3")
            .arg(text, screen->screenName(), focus ? focus->objectName() : QString());
    }

    QString key(toolkit::Screen *screen)
    {
        static const struct {
            Qt::Key key;
            const char *text;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {
            {Qt::Key_Tab, "\t", Qt::NoModifier},     {Qt::Key_Backtab, "", Qt::ShiftModifier},
            {Qt::Key_Space, " ", Qt::NoModifier},    {Qt::Key_Return, "\r", Qt::NoModifier},
            {Qt::Key_Enter, "\r", Qt::KeypadModifier}, {Qt::Key_Escape, "", Qt::NoModifier},
            {Qt::Key_Up, "", Qt::NoModifier},        {Qt::Key_Down, "", Qt::NoModifier},
            {Qt::Key_Left, "", Qt::NoModifier},      {Qt::Key_Right, "", Qt::NoModifier},
            {Qt::Key_Backspace, "\b", Qt::NoModifier}, {Qt::Key_Delete, "", Qt::NoModifier},
            {Qt::Key_F4, "", Qt::NoModifier},        {Qt::Key_Down, "", Qt::AltModifier},
        };
        const auto &k = keys[random(0, int(std::size(keys)) - 1)];
        QWidget *focus = screen->focusWidget();
        const QString focusName = focus ? focus->objectName() : QString();
        QTest::sendKeyEvent(QTest::Click, screen->windowHandle(), k.key, QString::fromLatin1(k.text),
                            k.modifiers);
        return QStringLiteral("key %1 on %2 at %3").arg(int(k.key), 0, 16).arg(screen->screenName(), focusName);
    }

    QString actOnPopup(QWidget *popup)
    {
        const int r = random(0, 9);
        if (r < 6) {
            const QPoint at = randomPointIn(popup->rect());
            clickPopup(popup->windowHandle(), at);
            return QStringLiteral("click in the open list at %1,%2").arg(at.x()).arg(at.y());
        }
        if (r < 8) {
            const Qt::Key k = r == 6 ? Qt::Key_Escape : Qt::Key_Down;
            clickPopupKey(popup->windowHandle(), k);
            return QStringLiteral("key %1 in the open list").arg(int(k), 0, 16);
        }
        toolkit::Screen *screen = currentScreen();
        if (!screen) {
            clickPopupKey(popup->windowHandle(), Qt::Key_Escape);
            return QStringLiteral("Escape in the open list");
        }
        return QStringLiteral("outside the open list: ") + click(screen);
    }

    // The rules that hold after every action.
    QString check(const QString &before)
    {
        if (!m_desktop->fault.isEmpty())
            return m_desktop->fault;
        ScreenRegistry &registry = ScreenRegistry::instance();

        const QStringList shown = visibleScreens();
        if (shown.size() != 1)
            return QStringLiteral("visible screens: [%1]").arg(shown.join(QLatin1String(", ")));
        const QString now = shown.front();

        for (const QString &name : allScreenNames()) {
            toolkit::Screen *screen = registry.existing(name);
            if (registry.creations(name) > 1)
                return QStringLiteral("%1 created %2 times").arg(name).arg(registry.creations(name));
            if (m_seen.contains(name)) {
                if (!m_seen.value(name) || m_seen.value(name) != screen)
                    return QStringLiteral("%1 was destroyed or replaced").arg(name);
            } else if (screen) {
                m_seen.insert(name, screen);
                m_everSeen.insert(name);
            }
        }

        // Registration: the name is stored once, exactly as typed, and f0 never returns.
        toolkit::Screen *f0 = registry.existing(QStringLiteral("f0"));
        if (!m_registered && now != QLatin1String("f0")) {
            m_registered = true;
            ++m_registrations;
            m_name = f0 ? f0->textBox(QStringLiteral("Text1"))->text() : QString();
            if (now != QLatin1String("f1"))
                return QStringLiteral("registration led to %1").arg(now);
        }
        if (m_registered && now == QLatin1String("f0"))
            return QStringLiteral("the registration screen came back");
        if (RegisteredPupil::instance().pupil.name != (m_registered ? m_name : QString()))
            return QStringLiteral("PupilName is \"%1\", expected \"%2\"").arg(RegisteredPupil::instance().pupil.name, m_name);
        if (m_desktop->errorShown && now != QLatin1String("f0"))
            return QStringLiteral("an error box outside registration");

        // Scores and what the result screens show.
        if (now == QLatin1String("f1")) {
            for (const QString &result : kTest1Results + kTest2Results)
                if (resultScore(result) != 0)
                    return QStringLiteral("main menu with %1 holding score %2")
                        .arg(result).arg(resultScore(result));
        }
        if (kTest1Results.contains(now) || kTest2Results.contains(now)) {
            const int score = resultScore(now);
            if (!scoreFits(now, score))
                return QStringLiteral("%1 shows score %2").arg(now).arg(score);
            toolkit::Screen *result = registry.existing(now);
            if (result->label(QStringLiteral("l1"))->text() != RegisteredPupil::instance().pupil.name
                || result->label(QStringLiteral("l2"))->text() != QString::number(score))
                return QStringLiteral("%1 shows \"%2\" \"%3\"")
                    .arg(now, result->label(QStringLiteral("l1"))->text(),
                         result->label(QStringLiteral("l2"))->text());
        }

        if (toolkit::Screen *board = registry.existing(QStringLiteral("Test2"))) {
            for (const toolkit::FormPicture *picture : board->findChildren<toolkit::FormPicture *>())
                if (!std::isfinite(picture->left()) || !std::isfinite(picture->top()))
                    return QStringLiteral("%1 at %2,%3").arg(picture->objectName())
                        .arg(picture->left()).arg(picture->top());
        }

        // The exit confirmation: OK ends at once, Cancel leaves the same screen.
        if (m_desktop->exitAccepted && m_desktop->endCalls != 1)
            return QStringLiteral("OK in the exit confirmation did not end the program");
        if (!m_desktop->exitAccepted && m_desktop->endCalls != 0)
            return QStringLiteral("the program ended");
        if (m_desktop->exitAsked && !m_desktop->exitAccepted && now != before)
            return QStringLiteral("Cancel in the exit confirmation left %1 for %2").arg(before, now);
        return QString();
    }

    void remember(const QString &what)
    {
        m_history.push_back(QStringLiteral("#%1 %2").arg(m_action).arg(what));
        if (m_history.size() > 25)
            m_history.pop_front();
    }

    std::mt19937_64 m_rng;
    std::unique_ptr<ProgramFixture> m_program;
    std::optional<SoakDesktop> m_desktop; // the run's, made after its fixture
    QHash<QString, QPointer<toolkit::Screen>> m_seen;
    QSet<QString> m_everSeen;
    bool m_registered = false;
    QString m_name;
    int m_action = 0;
    int m_runs = 0;
    int m_registrations = 0;
    int m_skill = 0; // how often the pupil of this run acts on what they know, in percent
    int m_aim1 = 0;   // the score of Test 1 the pupil aims at
    QSet<int> m_known1; // the questions of Test 1 the pupil knows
    int m_aim2 = 2;   // the score of Test 2 the pupil aims at
    QSet<int> m_known2; // the Tags of the devices of Test 2 the pupil knows
    // What the walk has learnt of the ways between screens, over all runs: the
    // buttons of each screen shown, and where each button pressed led.
    QHash<QString, QStringList> m_buttons;
    QHash<QString, QHash<QString, QString>> m_ways;
    std::deque<QString> m_history;
};

quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("SOAK_SEED").toULongLong(&ok);
    return ok ? seed : quint64(QDateTime::currentMSecsSinceEpoch());
}

int actionsFromEnvironment()
{
    bool ok = false;
    const int actions = qEnvironmentVariable("SOAK_ACTIONS").toInt(&ok);
    return ok && actions > 0 ? actions : 10000;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void randomUse();
};

void SoakTest::randomUse()
{
    prepareTestApplication();
    previousHandler = qInstallMessageHandler(quietOutsideWarnings);
    const quint64 seed = seedFromEnvironment();
    const int actions = actionsFromEnvironment();
    qInfo("soak: seed %llu, %d actions (SOAK_SEED=%llu SOAK_ACTIONS=%d reproduces this run)",
          seed, actions, seed, actions);

    Soak soak(seed);
    const QString fault = soak.run(actions);
    QStringList reached(soak.screensSeen().begin(), soak.screensSeen().end());
    reached.sort();
    qInfo("soak: %d runs ended by the pupil, %d registrations, %lld screens reached: %s",
          soak.runs(), soak.registrations(), qint64(reached.size()),
          qPrintable(reached.join(QLatin1Char(' '))));
    qInstallMessageHandler(previousHandler);
    // A line each: Qt Test cuts a long failure message short, and the last
    // action is the one that tells.
    if (!fault.isEmpty())
        for (const QString &action : soak.history())
            qInfo("soak: %s", qPrintable(action));
    QVERIFY2(fault.isEmpty(),
             qPrintable(QStringLiteral("seed %1: %2 (the last actions above)").arg(seed).arg(fault)));
    QStringList missed;
    for (const QString &name : allScreenNames())
        if (!soak.screensSeen().contains(name))
            missed << name;
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("seed %1, %2 actions: %3 of %4 screens never reached: %5")
                                              .arg(seed).arg(actions).arg(missed.size())
                                              .arg(allScreenNames().size()).arg(missed.join(QLatin1Char(' ')))));
}

QTEST_MAIN(SoakTest)
#include "test_soak.moc"
