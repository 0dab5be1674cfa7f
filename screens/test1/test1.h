#pragma once

#include "toolkit/screen.h"

#include <QSet>

#include <array>

// The questionnaire of Test 1: seven questions answered with option buttons and
// check boxes, and "Результат", which scores them and opens the result screen.
class Test1 : public toolkit::Screen {
    Q_OBJECT
public:
    // The screen's name, known without building its layout.
    static constexpr const char *kName = "test1";
    // Its client area in twips: the widest of the program's windows.
    static constexpr int kClientWidth = 17430;
    static constexpr int kClientHeight = 12765;

    Test1();
    static toolkit::ScreenLayout screenLayout();

    // QuestionResult 1..7 of the last press of "Результат".
    qint16 questionResult(int question) const { return m_QuestionResult.at(std::size_t(question - 1)); }

private:
    void command1_Click();
    QSet<QString> chosenAnswers() const;

    std::array<qint16, 7> m_QuestionResult{};
};
