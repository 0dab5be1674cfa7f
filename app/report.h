#pragma once

#include "app/journal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

// The teacher's report on a journal: per class, each pupil's latest and best
// mark in each test, the class's average, and the share of pupils who got each
// Test 1 question and each Test 2 device right, hardest first.

struct TestMarks {
    int attempts = 0;
    int latest = 0; // mark of the attempt recorded last
    int best = 0;
    QDateTime latestWhen;
    QList<ResultDetail> latestDetails;
};

struct PupilSummary {
    QString name;
    QVector<TestMarks> tests; // one per test, in the order of the tests' facts
};

struct ItemShare {
    QString item;  // as the journal names it: В1.., or a device
    QString label; // as the report shows it
    int right = 0;
    int pupils = 0;
};

struct ClassSummary {
    QString name; // number and letter as typed, e.g. "10а"
    QList<PupilSummary> pupils; // sorted by name
    // Per test: the mean of the pupils' latest marks, 0 when no pupil did
    // that test; and the shares, the lowest first.
    QVector<double> average;
    QVector<QList<ItemShare>> shares;
};

// A pupil whose name the journal holds with the nearest letters.
struct ApproximatedName {
    QString className;
    QString pupil; // as written
};

struct JournalReport {
    QList<ClassSummary> classes;
    int records = 0;
    int malformed = 0;
    QList<UnreadLine> unread; // every line not read, listed below the tables
    QList<ApproximatedName> approximated;
};

// The tests are the ones the journal was read with: their facts name the
// items and title the report's columns and charts.
JournalReport summariseJournal(const JournalContents &contents, const QList<TestFacts> &tests);

// The whole page: one HTML file with its styles and SVG charts inline, no
// scripts and no outside references. Every text from the journal is escaped.
// Below the classes it lists each line of the journal not read, and the names
// written with the nearest letters.
QString reportHtml(const JournalReport &report, const QList<TestFacts> &tests,
                   const QString &journalName, const QDateTime &made);

// The report's messages to the teacher (not the page, which is in Russian) are
// translated in this context; their translations are in assets/translations.
struct Report {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

// Reads the journal at journalPath and writes the page to outPath. Returns an
// empty text on success, otherwise what went wrong, in the language of the
// program's messages (through its translation).
QString writeReport(const QString &journalPath, const QString &outPath,
                    const QList<TestFacts> &tests, JournalReport *summary = nullptr);
