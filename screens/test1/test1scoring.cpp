#include "screens/test1/test1scoring.h"

#include <initializer_list>

namespace {

// The controls that must all be chosen for each question's point. Question 7
// lists the expected rank of each medium, in rank order: Дискета 1, CD 2,
// DVD 3, HD DVD 4, Blu-ray 5, Флешка 6, Жёсткий диск 7.
const std::initializer_list<const char *> kAnswerKey[kTest1Questions] = {
    {"Option4"},
    {"Check2", "Check6"},
    {"Check18", "Check17"},
    {"Check26"},
    {"Check37", "Check40"},
    {"Check43", "Check48"},
    {"Option20", "Option41", "Option29", "Option51", "Option45", "Option12", "Option22"},
};

constexpr int kHighestScore = int(kTest1Questions);

// "В3" -> "Вопрос 3", also for a question the test does not have (a record
// edited by hand); any other item as it is.
QString questionLabel(const QString &item)
{
    if (item.size() > 1 && item.startsWith(QStringLiteral("В")) && item.at(1).isDigit())
        return QStringLiteral("Вопрос ") + item.mid(1);
    return item;
}

} // namespace

Test1Outcome scoreTest1(const QSet<QString> &chosen)
{
    Test1Outcome outcome;
    for (std::size_t question = 0; question < outcome.questionResults.size(); ++question) {
        bool right = true;
        for (const char *control : kAnswerKey[question]) {
            if (!chosen.contains(QString::fromLatin1(control))) {
                right = false;
                break;
            }
        }
        outcome.questionResults[question] = right ? 1 : 0;
        outcome.score = qint16(outcome.score + outcome.questionResults[question]);
    }
    outcome.mark = test1Mark(outcome.score);
    return outcome;
}

int test1Mark(int score)
{
    if (score == kHighestScore)
        return 5;
    if (score > 4)
        return 4;
    if (score > 3)
        return 3;
    return 2;
}

QString test1QuestionName(int question)
{
    return QStringLiteral("В%1").arg(question);
}

TestFacts test1Facts()
{
    TestFacts facts{
        .number = 1,
        .title = QStringLiteral("Тест 1"),
        .sharesTitle = QStringLiteral("доля учеников, ответивших верно (сначала самые трудные вопросы)"),
        .lowestScore = 0,
        .highestScore = kHighestScore,
        .items = {},
        .markFor = test1Mark,
        .otherItemLabel = questionLabel,
    };
    for (int question = 1; question <= kHighestScore; ++question)
        facts.items.append({test1QuestionName(question), questionLabel(test1QuestionName(question)), {}});
    return facts;
}
