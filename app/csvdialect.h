#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// How a CSV file is written, and reading and writing its fields in that way.
// The program writes UTF-8 with a byte-order mark, ';' and CR LF; a spreadsheet
// that saves the file back may use ',' or a tab, leave the mark off, end lines
// with LF alone, or (Excel on a Russian Windows) write Windows-1251. Excel's
// "Unicode text" and Notepad's "UTF-16" are UTF-16 with a byte-order mark,
// little-endian (Notepad offers big-endian too); Excel's "CSV (MS-DOS)" is in
// code page 866.

enum class TextEncoding { Utf8, Windows1251, Utf16LE, Utf16BE, Cp866 };

struct CsvDialect {
    QChar separator = QLatin1Char(';');
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = true; // at the start of the file; UTF-16 always has it
    QByteArray lineEnd = "\r\n"; // its characters, ASCII (encodeCsvText gives its bytes)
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
// The encoding a UTF-16 byte-order mark at the start of bytes names; false
// when they do not begin with one.
bool utf16Mark(const QByteArray &bytes, TextEncoding *encoding);
// The text of bytes. Bytes that begin with a UTF-16 byte-order mark are read
// whole as UTF-16 in its byte order; otherwise line by line: each line read as
// UTF-8 when it is UTF-8, else as Windows-1251, so that a file saved by Excel
// and appended to in UTF-8 since reads whole. A byte-order mark is kept as
// U+FEFF.
QString decodeCsvText(const QByteArray &bytes);
// The text of bytes known to be in the encoding given (no byte-order mark).
QString decodeCsvText(const QByteArray &bytes, TextEncoding encoding);
// Text in the encoding given, without a byte-order mark; with Windows-1251 or 866, letters it does not have are
// written as the nearest it has (approximated tells whether that happened).
QByteArray encodeCsvText(const QString &text, TextEncoding encoding, bool *approximated = nullptr);
