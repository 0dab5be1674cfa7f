#include "screens/test1/test1scoring.h"

#include <initializer_list>

namespace {

// The controls that must all be chosen for each question's point. Question 7
// lists the expected rank of each medium, in rank order: Дискета 1, CD 2,
// DVD 3, HD DVD 4, Blu-ray 5, Флешка 6, Жёсткий диск 7.
const std::initializer_list<const char *> kAnswerKey[7] = {
    {"Option4"},
    {"Check2", "Check6"},
    {"Check18", "Check17"},
    {"Check26"},
    {"Check37", "Check40"},
    {"Check43", "Check48"},
    {"Option20", "Option41", "Option29", "Option51", "Option45", "Option12", "Option22"},
};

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
    return outcome;
}

QString test1ResultScreen(int score)
{
    if (score == 7)
        return QStringLiteral("five");
    if (score > 4)
        return QStringLiteral("Four");
    if (score > 3)
        return QStringLiteral("Three");
    return QStringLiteral("two");
}
