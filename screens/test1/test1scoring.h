#pragma once

#include "app/testfacts.h"

#include <QSet>
#include <QString>

#include <array>

// The number of questions of the questionnaire, each worth one point.
inline constexpr std::size_t kTest1Questions = 7;

// What one press of "Результат" on the questionnaire yields: a result of 0 or 1
// per question, their sum, and the mark for it.
struct Test1Outcome {
    std::array<qint16, kTest1Questions> questionResults{};
    qint16 score = 0;
    int mark = 2;
};

// Scores the answers given as the names of the chosen options and ticked boxes
// of the questionnaire. Only the answer key's controls count: a box that should
// stay empty costs nothing when ticked, and question 7 needs the complete order.
Test1Outcome scoreTest1(const QSet<QString> &chosen);

// The mark, 2 to 5, for a score of 0..7.
int test1Mark(int score);

// The name a result records for a question: "В1" for the first.
QString test1QuestionName(int question);

// Test 1 as the journal and its report know it: "Тест 1", scores 0..7, the
// questions В1..В7 ("Вопрос 1".. in the report), the mark for a score.
TestFacts test1Facts();
