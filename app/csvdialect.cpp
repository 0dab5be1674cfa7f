#include "app/csvdialect.h"

#include "app/cp866.h"
#include "app/windows1251.h"

#include <QtEndian>

namespace {

bool splitsAnywhere(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\t');
}

} // namespace

const QList<QChar> &csvSeparators()
{
    static const QList<QChar> separators{QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t')};
    return separators;
}

CsvRow readCsvRow(const QString &text, qsizetype *position, QChar separator)
{
    CsvRow row;
    QString field;
    bool quoted = false; // inside a quoted field
    const qsizetype n = text.size();
    qsizetype i = *position;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == separator) {
            row.fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')
                   || (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))) {
            *position = i + (c == QLatin1Char('\r') ? 2 : 1);
            row.fields << field;
            return row;
        } else {
            field += c;
        }
    }
    *position = n;
    row.fields << field;
    // A quoted field still open at the end: the line was cut short.
    row.complete = !quoted;
    return row;
}

QList<CsvRow> splitCsv(const QString &text, QChar separator)
{
    QList<CsvRow> rows;
    qsizetype position = 0;
    while (position < text.size())
        rows << readCsvRow(text, &position, separator);
    return rows;
}

QString quoteCsvField(const QString &field)
{
    for (const QChar c : field) {
        if (splitsAnywhere(c) || c == QLatin1Char('"') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n')) {
            QString quoted = field;
            quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return field;
}

QString joinCsvRow(const QStringList &fields, QChar separator)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << quoteCsvField(field);
    return quoted.join(separator);
}

bool isUtf8(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(bytes.at(i));
        int following = 0;
        uint least = 0; // the smallest character of that length: no overlong forms
        uint c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            following = 1;
            least = 0x80;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            following = 2;
            least = 0x800;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            following = 3;
            least = 0x10000;
            c = lead & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= following; ++k) {
            if (i + k >= n)
                return false;
            const auto next = static_cast<unsigned char>(bytes.at(i + k));
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += following + 1;
    }
    return true;
}

bool utf16Mark(const QByteArray &bytes, TextEncoding *encoding)
{
    if (bytes.startsWith("\xFF\xFE"))
        *encoding = TextEncoding::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        *encoding = TextEncoding::Utf16BE;
    else
        return false;
    return true;
}

namespace {

// UTF-16 in either byte order, the mark kept; an odd last byte (a write cut
// short) reads as U+FFFD.
QString fromUtf16(const QByteArray &bytes, bool littleEndian)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    if (littleEndian)
        qFromLittleEndian<char16_t>(bytes.constData(), units, text.data());
    else
        qFromBigEndian<char16_t>(bytes.constData(), units, text.data());
    if (bytes.size() % 2)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

QByteArray toUtf16(const QString &text, bool littleEndian)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if (littleEndian)
        qToLittleEndian<char16_t>(text.constData(), text.size(), bytes.data());
    else
        qToBigEndian<char16_t>(text.constData(), text.size(), bytes.data());
    return bytes;
}

} // namespace

QString decodeCsvText(const QByteArray &bytes)
{
    TextEncoding utf16 = TextEncoding::Utf8;
    if (utf16Mark(bytes, &utf16))
        return fromUtf16(bytes, utf16 == TextEncoding::Utf16LE);
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end == -1 ? bytes.size() : end + 1;
        const QByteArray line = bytes.mid(start, end - start);
        // Size given: a stray NUL byte must not end the text (Qt 5 stops there).
        text += isUtf8(line) ? QString::fromUtf8(line.constData(), int(line.size()))
                             : fromWindows1251(line);
        start = end;
    }
    return text;
}

QString decodeCsvText(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1251:
        return fromWindows1251(bytes);
    case TextEncoding::Cp866:
        return fromCp866(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return fromUtf16(bytes, encoding == TextEncoding::Utf16LE);
    case TextEncoding::Utf8:
        break;
    }
    return QString::fromUtf8(bytes.constData(), int(bytes.size()));
}

QByteArray encodeCsvText(const QString &text, TextEncoding encoding, bool *approximated)
{
    if (encoding == TextEncoding::Windows1251)
        return toWindows1251(text, approximated);
    if (encoding == TextEncoding::Cp866)
        return toCp866(text, approximated);
    if (approximated)
        *approximated = false;
    if (encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE)
        return toUtf16(text, encoding == TextEncoding::Utf16LE);
    return text.toUtf8();
}
