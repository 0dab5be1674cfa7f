#pragma once

// What the tests of plain functions share with the widget tests: no screen and
// no layer above the core but the tests' scoring (testsupport.h, for the
// widget tests, includes it).

#include "app/journal.h"
#include "app/testfacts.h"
#include "toolkit/messagebox.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Stands in for the real message box and program end: records every box and
// answers from a script, so no test blocks on a dialog or ends the runner.
class FakeDesktop : public toolkit::Desktop {
public:
    struct Box {
        QString prompt;
        toolkit::MessageBoxKind kind;
        QString title;
    };

    toolkit::MessageAnswer messageBox(const QString &prompt, toolkit::MessageBoxKind kind,
                                      const QString &title) override;
    void endProgram() override { ++endCalls; }

    QList<Box> boxes;
    QList<toolkit::MessageAnswer> answers; // taken in order
    toolkit::MessageAnswer defaultAnswer = toolkit::MessageAnswer::Cancel; // when the script is empty
    int endCalls = 0;
};

// What a program the test started wrote, as text: UTF-8 on Linux; on Windows
// the ANSI code page, with Windows' line ends taken out.
QString programOutput(const QByteArray &bytes);

// Whether a program's output can carry this text: always on Linux; on Windows
// only where the ANSI code page has its letters (Wine on a machine without a
// Russian locale uses 1252, which has no Cyrillic; a Russian Windows uses 1251).
bool outputCanCarry(const QString &text);

// Writes data to the file at path, in place of what it held; whether all of it
// was written.
bool writeFile(const QString &path, const QByteArray &data);

// A Test 1 record of a journal: 1 September 2026, 08:30:05 at UTC+3, computer
// "class-pc-07", class 10б, score 6 and mark 4, every question right but the third.
ResultRecord sampleRecord(const QString &pupil = QStringLiteral("Иванов Иван"));

// The program's tests as the journal reads them: Test 1's and Test 2's facts,
// from their scoring (the program gives the journal the same, programTests()).
const QList<TestFacts> &journalTests();
