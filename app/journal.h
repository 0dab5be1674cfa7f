#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The teacher's journal: one CSV line per result shown, appended to a file that
// every computer of the room may share. The format opens in a spreadsheet with
// Russian settings: UTF-8 with a byte-order mark, ';' between fields, quoting
// as RFC 4180 has it, one header row written when the file is created. A field
// that holds a comma, a semicolon or a tab is quoted too, so a spreadsheet that
// splits at any of them keeps every field whole, and the date and time is
// written as a spreadsheet reads a date: local time, its UTC offset in a column
// of its own at the end.

// One item of a result: a Test 1 question or a Test 2 device, right or not.
struct ResultDetail {
    QString item;
    bool right = false;
    bool operator==(const ResultDetail &) const = default;
};

struct ResultRecord {
    QDateTime when; // local time with its offset
    QString computer;
    QString pupil;       // exactly as typed
    QString classNumber; // as typed
    QString classLetter; // as typed
    int test = 0;        // 1 or 2
    int score = 0;
    int mark = 0;
    QList<ResultDetail> details;
};

// The header row's fields, in order.
QStringList journalColumns();
// The byte-order mark and the header row, written once when the file is created.
QByteArray journalHeader();
// One record as a CSV line ending in CR LF.
QByteArray journalLine(const ResultRecord &record);

// A typed text made safe for a spreadsheet: each piece a spreadsheet may cut
// out of it (the whole text, and what follows each comma, semicolon or tab)
// that begins like a formula (=, +, -, @, a tab or CR) or with an apostrophe is
// given a leading apostrophe, so no spreadsheet evaluates any of it.
// "x,=1+1" -> "x,'=1+1", "'Петров" -> "''Петров".
QString guardText(const QString &text);
// The inverse of guardText: takes back exactly the apostrophes it put in.
QString unguardText(const QString &guarded);
// One field as written: a text guarded as guardText does (not so a number or
// the program's own date), then quoted when it holds a comma, ';', a tab,
// '"', CR or LF.
QString csvField(const QString &text, bool isText = true);
// The date and time as a spreadsheet takes it: "2026-09-01T08:30:00", in the
// time of the offset the value carries.
QString journalDateTime(const QDateTime &when);
// Its offset from UTC: "UTC+03:00".
QString journalUtcOffset(const QDateTime &when);
// "В1=1 В2=0 ..." and back; false when the text is not of that form.
QString detailsText(const QList<ResultDetail> &details);
bool parseDetails(const QString &text, QList<ResultDetail> *details);

// What a journal file holds: the records that read whole and how many lines
// did not (a hand-edited line, a line cut short by a power failure).
struct JournalContents {
    QList<ResultRecord> records;
    int malformed = 0;
};

// Splits CSV text into rows of fields. A row whose quoted field is not closed
// before the end of the text is returned with complete = false.
struct CsvRow {
    QStringList fields;
    bool complete = true;
};
QList<CsvRow> splitCsv(const QString &text);

// Reads journal text (with or without the byte-order mark). Columns are found
// by their header names, so an unknown extra column is ignored; without a
// header row the columns are taken in the order this program writes them.
// Records of the earlier format (the offset inside the date, no column of its
// own) read too, also in one file with records of today's.
JournalContents parseJournal(const QByteArray &data);

// Appends bytes to the journal at path in one write under an exclusive lock,
// putting the header first when the file is new or empty. A write that fails
// half way is cut back, so the file never holds a torn line. Returns an empty
// text on success, otherwise what went wrong.
QString appendToJournal(const QString &path, const QByteArray &lines);
