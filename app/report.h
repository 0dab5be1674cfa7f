#pragma once

#include "app/journal.h"

#include <QDateTime>
#include <QList>
#include <QString>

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
    TestMarks tests[2]; // Test 1, Test 2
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
    // Mean of the pupils' latest marks; 0 when no pupil did that test.
    double average[2] = {0, 0};
    QList<ItemShare> shares[2]; // per test, the lowest share first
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

JournalReport summariseJournal(const JournalContents &contents);

// The whole page: one HTML file with its styles and SVG charts inline, no
// scripts and no outside references. Every text from the journal is escaped.
// Below the classes it lists each line of the journal not read, and the names
// written with the nearest letters.
QString reportHtml(const JournalReport &report, const QString &journalName,
                   const QDateTime &made);

// Reads the journal at journalPath and writes the page to outPath. Returns an
// empty text on success, otherwise what went wrong (in Russian when russian).
QString writeReport(const QString &journalPath, const QString &outPath, bool russian,
                    JournalReport *summary = nullptr);
