#pragma once

#include "app/journal.h"
#include "app/pupil.h"
#include "toolkit/screen.h"

#include <span>

// What sets one result screen apart from the others: the mark it gives (2 to
// 5), its size, its mark sentence and picture, and where each control stands.
struct ResultScreenTable {
    const char *name;
    int mark;
    int clientWidth;
    int clientHeight;
    const char *markSentence;
    const char *smiley;
    const char *smileyName;
    const char *smileyDescription;
    toolkit::ControlRect image, l1, label2, l2, label3, label1, c1, command1;
};

// The word after a score: "балл" (1, 21, −1), "балла" (2 to 4, 22, −2),
// "баллов" (0, 5 to 20, −5).
QString pointsWord(int score);

// What one press of a test's "Результат" yields for its result screen and the
// teacher's journal: the score, the result of each question or device, and
// the pupil who pressed it.
struct TestOutcome {
    int score = 0;
    QList<ResultDetail> details;
    Pupil pupil;
};

// A test's result screen: the mark's picture, the pupil's name, "Вы набрали" N
// and the word that agrees with N, the mark sentence, and two buttons, "На
// главную страницу" (command1, which clears the outcome and tells the test's
// screen to reset itself) and "Выход" (C1).
class ResultScreen : public toolkit::Screen {
    Q_OBJECT
public:
    struct Style {
        const char *caption;
        const char *accessibleName; // nullptr: the caption
        int c1Tab;
        int command1Tab;
    };

    ResultScreen(const ResultScreenTable &table, const Style &style);
    static toolkit::ScreenLayout layoutOf(const ResultScreenTable &table, const Style &style);
    // The entry of that screen name in a test's tables, or nullptr.
    static const ResultScreenTable *find(std::span<const ResultScreenTable> tables,
                                         const QString &name);
    // The entry of a test's tables that gives that mark, or nullptr.
    static const ResultScreenTable *withMark(std::span<const ResultScreenTable> tables, int mark);
    // The screen names of a test's tables, in their order.
    static QStringList namesOf(std::span<const ResultScreenTable> tables);

    // Shows the result of the moment, once when the screen is made (what a
    // screen built but not shown yet holds).
    void formLoad() override;

    // The outcome this screen shows, the pupil's name with it; a screen no
    // test has handed one shows a score of 0 and no name.
    void setOutcome(const TestOutcome &outcome);
    const TestOutcome &outcome() const { return m_outcome; }

    // Hands a test's outcome to its result screen (one of the screens of the
    // screen catalogue) and goes there from the test's screen. Returns that
    // screen, or nullptr when the name is no result screen's. The test's
    // handler records the result itself (journalResult).
    static ResultScreen *showOutcome(QWidget *from, const QString &resultScreen,
                                     const TestOutcome &outcome);

signals:
    // "На главную страницу" was pressed: the outcome is cleared and the main
    // menu comes next. The screen that handed the outcome resets itself here.
    void backToMainMenu();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Fills l1 with the pupil's name, l2 with the score and Label3 with the
    // word that agrees with it, and puts the whole result in the window's
    // accessible description, so that a screen reader reads it as the window
    // opens; at every showing too.
    void showResult();
    void command1_Click();

    TestOutcome m_outcome;
};
