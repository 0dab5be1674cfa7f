#pragma once

#include "app/csvdialect.h"
#include "app/testfacts.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The teacher's journal: one CSV line per result shown, appended to a file that
// every computer of the room may share. The format opens in a spreadsheet with
// Russian settings: UTF-8 with a byte-order mark, ';' between fields, quoting
// as RFC 4180 has it, one header row written when the file is created. A field
// that holds a comma, a semicolon or a tab is quoted too, so a spreadsheet that
// splits at any of them keeps every field whole, and the date and time is
// written as a spreadsheet reads a date: local time, its UTC offset in a column
// of its own at the end. A journal that a spreadsheet saved back keeps its
// own separator, encoding and line ends: what is appended to it is written in
// them (csvdialect.h), and reading takes each line as it comes.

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
    // A name (or other typed text) was written with the nearest letters, the
    // journal's code page not having some of its own.
    bool approximated = false;
};

// The header row's fields, in order.
QStringList journalColumns();
// The byte-order mark and the header row, written once when the file is created.
QByteArray journalHeader();
// One record as a CSV line ending in CR LF.
QByteArray journalLine(const ResultRecord &record);
// The note the details of a record end with when its texts were written with
// the nearest letters: " (буквы заменены близкими)".
QString approximationNote();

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

// A line of the file that is not a record: where it starts (counting from 1),
// why it was not read, and how it begins.
struct UnreadLine {
    int line = 0;
    QString reason;
    QString start;
};

// What a journal file holds: the records that read whole and the lines that
// did not (a hand-edited line, a line cut short by a power failure).
struct JournalContents {
    QList<ResultRecord> records;
    int malformed = 0; // the number of unread lines
    QList<UnreadLine> unread;
};

// How the journal whose first bytes are head is written: its separator found
// in its header line, its encoding, byte-order mark and line ends. False when
// head does not begin with a journal's header. columns, when given, gets the
// header's fields.
bool journalDialect(const QByteArray &head, CsvDialect *dialect, QStringList *columns = nullptr);

// Lines the program wrote (journalLine) rewritten in another dialect: the same
// fields, in the order of the file's header columns when it has them (a
// column the teacher deleted left out, one a record needs put at the end),
// with the separator, encoding and line ends given. With Windows-1251 a text the code
// page cannot hold is written with the nearest letters and the record's
// details end with approximationNote().
QByteArray journalLinesIn(const QByteArray &lines, const CsvDialect &dialect,
                          const QStringList &columns = QStringList());

// Reads journal bytes: UTF-8 with or without the byte-order mark, or
// Windows-1251 (line by line), or UTF-16 with its byte-order mark, or code page
// 866 (when its header is), fields split at ';', ',' or tab as the header says,
// each line in the separator that makes it a record when another makes none.
// Columns are found by their header names, so an unknown extra column is
// ignored and a column the report has no use for may be deleted (the date and
// time, the computer, the score, the time zone: a date without its zone is the
// computer's local time); without a header row the columns are taken in the
// order this program writes them. Records of the earlier format (the offset
// inside the date, no column of its own) read too, also in one file with
// records of today's. The date and time may also be written as a spreadsheet
// shows it: "2026-12-13 16:07:31", "13.12.2026 16:07:31", "13.12.2026 16:07".
// A record reads when its test is one of tests, its score within that test's
// range and its details one per item of the test.
JournalContents parseJournal(const QByteArray &data, const QList<TestFacts> &tests);

// Appends the lines (as journalLine writes them) to the journal at path in one
// write under an exclusive lock, in the file's own dialect, putting the header
// first when the file is new or empty. A file that does not begin with a
// journal's header gets nothing. A write that fails half way is cut back, so
// the file never holds a torn line. Returns an empty text on success,
// otherwise what went wrong, in the words the teacher is shown. giveUp, when
// given, can stop the wait for a busy journal's lock early (journalfile.h).
QString appendToJournal(const QString &path, const QByteArray &lines,
                        const std::function<bool()> &giveUp = {});
