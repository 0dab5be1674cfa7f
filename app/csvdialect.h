#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// How a CSV file is written, and reading and writing its fields in that way.
// The program writes UTF-8 with a byte-order mark, ';' and CR LF; a spreadsheet
// that saves the file back may use ',' or a tab, leave the mark off, end lines
// with LF alone, or (Excel on a Russian Windows) write Windows-1251.

enum class TextEncoding { Utf8, Windows1251 };

struct CsvDialect {
    QChar separator = QLatin1Char(';');
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = true; // at the start of the file, UTF-8 only
    QByteArray lineEnd = "\r\n";
    bool operator==(const CsvDialect &) const = default;
};

// The separators a spreadsheet may split at: ';', ',' and tab, in that order.
const QList<QChar> &csvSeparators();

// One row of fields. A row whose quoted field is not closed before the end of
// the text is returned with complete = false.
struct CsvRow {
    QStringList fields;
    bool complete = true;
};

// Reads the row that starts at *position, fields split at separator, quoting
// as RFC 4180 has it; *position is left after the row's line end.
CsvRow readCsvRow(const QString &text, qsizetype *position, QChar separator);
// Every row of the text.
QList<CsvRow> splitCsv(const QString &text, QChar separator = QLatin1Char(';'));

// A field quoted when it holds a separator any spreadsheet may split at (',',
// ';' or tab), '"', CR or LF, its quotes doubled.
QString quoteCsvField(const QString &field);
// The fields of a row, quoted as needed, between separators (no line end).
QString joinCsvRow(const QStringList &fields, QChar separator);

// Whether the bytes are well-formed UTF-8.
bool isUtf8(const QByteArray &bytes);
// The text of bytes, line by line: each line read as UTF-8 when it is UTF-8,
// else as Windows-1251, so that a file saved by Excel and appended to in
// UTF-8 since reads whole. A byte-order mark is kept as U+FEFF.
QString decodeCsvText(const QByteArray &bytes);
// Text in the encoding given; with Windows-1251, letters it does not have are
// written as the nearest it has (approximated tells whether that happened).
QByteArray encodeCsvText(const QString &text, TextEncoding encoding, bool *approximated = nullptr);
