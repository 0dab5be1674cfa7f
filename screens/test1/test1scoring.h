#pragma once

#include <QSet>
#include <QString>

#include <array>

// What one press of "Результат" on the questionnaire yields: a result of 0 or 1
// per question and their sum.
struct Test1Outcome {
    std::array<qint16, 7> questionResults{};
    qint16 score = 0;
};

// Scores the answers given as the names of the chosen options and ticked boxes
// of the questionnaire. Only the answer key's controls count: a box that should
// stay empty costs nothing when ticked, and question 7 needs the complete order.
Test1Outcome scoreTest1(const QSet<QString> &chosen);

// The result screen that shows the mark for a score of 0..7.
QString test1ResultScreen(int score);
