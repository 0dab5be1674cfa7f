#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the journal and its report know of a test. Each test states its own
// facts in its folder (screens/test1/, screens/test2/), beside its scoring;
// the program hands them to the journal's reading and to the report, so a
// change to a test is made in that test's folder alone.

// One item of a test's result: a question or a device.
struct TestItem {
    QString name;            // as the pupil sees it and the journal records it: "В1", a device's name
    QString label;           // as the report shows it: "Вопрос 1"
    QStringList olderNames;  // other names earlier records may carry: a device's control name

    bool isNamed(const QString &recorded) const
    {
        return recorded == name || olderNames.contains(recorded);
    }
};

struct TestFacts {
    int number = 0;      // as the journal records it: 1, 2
    QString title;       // "Тест 1"
    // What the report's chart of the test shows, after the title and a colon.
    QString sharesTitle;
    int lowestScore = 0;
    int highestScore = 0;
    QList<TestItem> items; // in the order a result lists them
    // The mark, 2 to 5, for a score of lowestScore..highestScore.
    int (*markFor)(int score) = nullptr;
    // How the report names an item the test does not list (a record edited by
    // hand); nullptr: by the item itself.
    QString (*otherItemLabel)(const QString &item) = nullptr;

    bool scoreFits(int score) const { return score >= lowestScore && score <= highestScore; }

    // The item a record names, by its name or an older one; nullptr when none.
    const TestItem *item(const QString &recorded) const
    {
        for (const TestItem &candidate : items)
            if (candidate.isNamed(recorded))
                return &candidate;
        return nullptr;
    }

    // How the report names the item a record names.
    QString itemLabel(const QString &recorded) const
    {
        if (const TestItem *known = item(recorded))
            return known->label;
        return otherItemLabel ? otherItemLabel(recorded) : recorded;
    }
};

// Where the test with that number stands among tests, or -1.
inline qsizetype testIndex(const QList<TestFacts> &tests, int number)
{
    for (qsizetype i = 0; i < tests.size(); ++i)
        if (tests.at(i).number == number)
            return i;
    return -1;
}

// The facts of the test with that number among tests, or nullptr.
inline const TestFacts *findTest(const QList<TestFacts> &tests, int number)
{
    const qsizetype i = testIndex(tests, number);
    return i == -1 ? nullptr : &tests.at(i);
}
