// Scoring of the questionnaire and the mark for its score.

#include "screens/test1/test1scoring.h"
#include "support/test1key.h"

#include <QTest>

using Answers = QSet<QString>;

namespace {

// The right answers of the first `count` questions.
Answers firstRight(int count)
{
    Answers answers;
    for (int q = 0; q < count; ++q)
        for (const QString &name : test1KeyControls(q + 1))
            answers.insert(name);
    return answers;
}

Answers key() { return firstRight(7); }

Answers names(const QStringList &list) { return Answers(list.begin(), list.end()); }

Answers with(Answers answers, const QStringList &add, const QStringList &remove = {})
{
    for (const QString &name : remove)
        answers.remove(name);
    for (const QString &name : add)
        answers.insert(name);
    return answers;
}

} // namespace

class Test1ScoringTest : public QObject {
    Q_OBJECT
private slots:
    void scores_data();
    void scores();
};

void Test1ScoringTest::scores_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("results"); // QuestionResult 1..7
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("mark");

    QTest::newRow("nothing answered") << Answers{} << "0000000" << 0 << 2;
    QTest::newRow("only the key") << key() << "1111111" << 7 << 5;

    Answers everything = key();
    for (int i = 1; i <= 50; ++i)
        everything.insert(QStringLiteral("Check%1").arg(i));
    QTest::newRow("every box of 2-6 ticked, key options") << everything << "1111111" << 7 << 5;

    QTest::newRow("q1 another principle") << names({"Option1"}) << "0000000" << 0 << 2;
    QTest::newRow("q2 only Клавиатура") << names({"Check2"}) << "0000000" << 0 << 2;
    QTest::newRow("q2 only ТВ-тюнер") << names({"Check6"}) << "0000000" << 0 << 2;
    QTest::newRow("q2 Клавиатура and ТВ-тюнер") << names({"Check2", "Check6"}) << "0100000" << 1 << 2;
    // The same captions in another question's frame earn nothing here.
    QTest::newRow("q3 boxes of q2's captions") << names({"Check19", "Check14"}) << "0000000" << 0 << 2;
    QTest::newRow("q3 only Монитор") << names({"Check18"}) << "0000000" << 0 << 2;
    QTest::newRow("q4 Модем and Интернет") << names({"Check26", "Check24"}) << "0001000" << 1 << 2;
    QTest::newRow("q4 only Интернет") << names({"Check24"}) << "0000000" << 0 << 2;
    QTest::newRow("q5 only Дискета") << names({"Check40"}) << "0000000" << 0 << 2;
    QTest::newRow("q5 Blu-ray, Дискета and ОЗУ") << names({"Check37", "Check40", "Check38"})
                                                 << "0000100" << 1 << 2;
    QTest::newRow("q6 only ОЗУ") << names({"Check43"}) << "0000000" << 0 << 2;
    QTest::newRow("q6 ОЗУ and RAM") << names({"Check43", "Check48"}) << "0000010" << 1 << 2;

    QTest::newRow("q7 alone") << names(test1KeyControls(7)) << "0000001" << 1 << 2;
    QTest::newRow("q7 Флешка one rank off") << with(key(), {"Option11"}, {"Option12"})
                                            << "1111110" << 6 << 4;
    QTest::newRow("q7 Жёсткий диск without a rank") << with(key(), {}, {"Option22"})
                                                    << "1111110" << 6 << 4;
    QTest::newRow("q7 Дискета without a rank") << with(key(), {}, {"Option20"})
                                               << "1111110" << 6 << 4;
    QTest::newRow("q7 rank 1 for Флешка too") << with(key(), {"Option7"}, {"Option12"})
                                              << "1111110" << 6 << 4;
    QTest::newRow("q7 rank 7 in every row") << with(firstRight(6),
                                                    {"Option13", "Option15", "Option22", "Option33",
                                                     "Option40", "Option47", "Option54"})
                                            << "1111110" << 6 << 4;

    const int marks[] = {2, 2, 2, 2, 3, 4, 4, 5};
    for (int score = 0; score <= 7; ++score) {
        QString results = QString(score, QLatin1Char('1')) + QString(7 - score, QLatin1Char('0'));
        QTest::addRow("score %d", score) << firstRight(score) << results << score << marks[score];
    }
    // The points need not come from the first questions.
    QTest::newRow("score 4 from the last questions")
        << names(test1KeyControls(4) + test1KeyControls(5) + test1KeyControls(6) + test1KeyControls(7))
        << "0001111" << 4 << 3;
}

void Test1ScoringTest::scores()
{
    QFETCH(Answers, answers);
    QFETCH(QString, results);
    QFETCH(int, score);
    QFETCH(int, mark);

    const Test1Outcome outcome = scoreTest1(answers);
    QString got;
    for (qint16 result : outcome.questionResults)
        got += QString::number(result);
    QCOMPARE(got, results);
    QCOMPARE(int(outcome.score), score);
    QCOMPARE(outcome.mark, mark);
    QCOMPARE(test1Mark(outcome.score), mark);
}

QTEST_APPLESS_MAIN(Test1ScoringTest)
#include "test_test1scoring.moc"
