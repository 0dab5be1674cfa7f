// The journal's records: its columns, the guard of typed texts, the date and
// time, reading a file's records and writing records in the file's dialect.
#include "app/journal.h"

#include "app/cp866.h"
#include "app/journalfile.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QVector>

namespace {

const char *const kColumns[] = {
    "Дата и время", "Компьютер", "Фамилия, имя", "Класс",        "Буква класса",
    "Тест",         "Баллы",     "Отметка",      "Подробности", "Часовой пояс",
};
enum Column { When, Computer, Pupil, ClassNumber, ClassLetter, Test, Score, Mark, Details,
              Offset, ColumnCount };

// The columns a teacher may delete, the report having no use for them: the
// date and time (the file's order is the order of the results), the
// computer, the score (the mark and details are what the report shows) and
// the time zone (a date without it is the computer's local time).
bool optionalColumn(int column)
{
    return column == When || column == Computer || column == Score || column == Offset;
}

const QChar kSeparator = QLatin1Char(';');

// Where a spreadsheet may cut a text into pieces: at its own separator or at
// one it takes the file's for.
bool cutsText(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\t');
}

// What a piece of a text must not begin with: a character that starts a
// formula in some spreadsheet, or the apostrophe the guard itself puts in.
bool needsGuard(QChar c)
{
    switch (c.unicode()) {
    case '=': case '+': case '-': case '@': case '\t': case '\r': case '\'':
        return true;
    default:
        return false;
    }
}

bool parseInt(const QString &text, int low, int high, int *value)
{
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (!ok || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

// "UTC+03:00" as seconds east of UTC.
bool parseUtcOffset(const QString &text, int *seconds)
{
    if (text.size() != 9 || !text.startsWith(QLatin1String("UTC")) || text.at(6) != QLatin1Char(':'))
        return false;
    const QChar sign = text.at(3);
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-'))
        return false;
    int hours = 0, minutes = 0;
    if (!parseInt(text.mid(4, 2), 0, 14, &hours) || !parseInt(text.mid(7, 2), 0, 59, &minutes))
        return false;
    *seconds = (sign == QLatin1Char('-') ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

// The day and time as the program writes them ("2026-12-13T16:07:31") or as a
// spreadsheet shows them after saving the journal back: "2026-12-13 16:07:31",
// "13.12.2026 16:07:31", "13.12.2026 16:07" (seconds dropped).
bool readLocalTime(const QString &text, QDate *day, QTime *time)
{
    qsizetype gap = text.indexOf(QLatin1Char(' '));
    if (gap == -1)
        gap = text.indexOf(QLatin1Char('T'));
    if (gap == -1)
        return false;
    const QString date = text.left(gap);
    const QString clock = text.mid(gap + 1).trimmed();
    *day = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!day->isValid())
        *day = QDate::fromString(date, QStringLiteral("d.M.yyyy"));
    *time = QTime::fromString(clock, QStringLiteral("H:mm:ss"));
    if (!time->isValid())
        *time = QTime::fromString(clock, QStringLiteral("H:mm"));
    return day->isValid() && time->isValid();
}

// The earlier format's date and time, the offset inside it:
// "2026-09-01T08:30:00+03:00" (or "…Z" for UTC); invalid when the text is not
// one, a date without an offset among them.
QDateTime earlierWhen(const QString &date)
{
    static const QRegularExpression offsetAtEnd(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    if (!offsetAtEnd.match(date).hasMatch())
        return QDateTime();
    return QDateTime::fromString(date, Qt::ISODate);
}

// When a record of today's format was made: the local time and its offset,
// in two columns. A date without an offset (its column deleted) is the
// computer's local time. (The earlier format's moment is earlierWhen's.)
QDateTime readWhen(const QString &date, const QString &offset)
{
    int seconds = 0;
    QDate day;
    QTime time;
    if (!offset.isEmpty() && !parseUtcOffset(offset, &seconds))
        return QDateTime();
    if (!readLocalTime(date.trimmed(), &day, &time))
        return QDateTime();
    return offset.isEmpty() ? QDateTime(day, time) : QDateTime(day, time, QTimeZone(seconds));
}

} // namespace

QStringList journalColumns()
{
    QStringList columns;
    for (const char *column : kColumns)
        columns << QString::fromUtf8(column);
    return columns;
}

QByteArray journalHeader()
{
    QStringList fields;
    for (const QString &column : journalColumns())
        fields << csvField(column);
    return QByteArray("\xEF\xBB\xBF") + fields.join(kSeparator).toUtf8() + "\r\n";
}

QString guardText(const QString &text)
{
    QString guarded;
    guarded.reserve(text.size() + 1);
    bool pieceStarts = true;
    for (const QChar c : text) {
        if (pieceStarts && needsGuard(c))
            guarded += QLatin1Char('\'');
        guarded += c;
        pieceStarts = cutsText(c);
    }
    return guarded;
}

QString unguardText(const QString &guarded)
{
    QString text;
    text.reserve(guarded.size());
    bool pieceStarts = true;
    for (const QChar c : guarded) {
        if (pieceStarts && c == QLatin1Char('\'')) {
            pieceStarts = false; // the guard's apostrophe; what follows is the text's own
            continue;
        }
        text += c;
        pieceStarts = cutsText(c);
    }
    return text;
}

QString csvField(const QString &text, bool isText)
{
    return quoteCsvField(isText ? guardText(text) : text);
}

QString journalDateTime(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString journalUtcOffset(const QDateTime &when)
{
    const int offset = when.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString detailsText(const QList<ResultDetail> &details)
{
    QStringList items;
    for (const ResultDetail &detail : details)
        items << detail.item + (detail.right ? QLatin1String("=1") : QLatin1String("=0"));
    return items.join(QLatin1Char(' '));
}

// Each item ends at "=1" or "=0" followed by a space or the end: a name may
// hold spaces, as a device's may ("Первое имя=1 Второе имя=0").
bool parseDetails(const QString &text, QList<ResultDetail> *details)
{
    details->clear();
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype equals = start;
        for (;; ++equals) {
            equals = text.indexOf(QLatin1Char('='), equals);
            if (equals == -1)
                return false;
            const bool bit = equals + 1 < n
                && (text.at(equals + 1) == QLatin1Char('0') || text.at(equals + 1) == QLatin1Char('1'));
            if (bit && (equals + 2 == n || text.at(equals + 2) == QLatin1Char(' ')))
                break;
        }
        if (equals == start)
            return false;
        details->append({text.mid(start, equals - start), text.at(equals + 1) == QLatin1Char('1')});
        start = equals + 3;
    }
    return true;
}

QString approximationNote()
{
    return QStringLiteral(" (буквы заменены близкими)");
}

QByteArray journalLine(const ResultRecord &r)
{
    const QStringList fields{
        csvField(journalDateTime(r.when), false),
        csvField(r.computer),
        csvField(r.pupil),
        csvField(r.classNumber),
        csvField(r.classLetter),
        QString::number(r.test),
        QString::number(r.score),
        QString::number(r.mark),
        csvField(detailsText(r.details), false),
        csvField(journalUtcOffset(r.when), false),
    };
    return fields.join(kSeparator).toUtf8() + "\r\n";
}


namespace {

// Whether a row is a journal's header: it names the program's name column
// and its date or details column.
bool isHeader(const QStringList &fields)
{
    const QStringList known = journalColumns();
    return fields.contains(known.at(Pupil))
        && (fields.contains(known.at(When)) || fields.contains(known.at(Details)));
}

// A row without the empty fields a spreadsheet adds up to the widest row.
QStringList withoutTrailingBlanks(QStringList fields, qsizetype keep = 1)
{
    while (fields.size() > keep && fields.back().isEmpty())
        fields.removeLast();
    return fields;
}

// Where each of the program's columns stands in the file's rows.
struct Layout {
    QVector<int> position;
    qsizetype width = Offset;
    QChar separator = QLatin1Char(';');

    // Without a header: the program's columns, the offset last or absent.
    Layout() : position(ColumnCount)
    {
        for (int c = 0; c < ColumnCount; ++c)
            position[c] = c;
        position[Offset] = -1;
    }
    explicit Layout(const QStringList &header, QChar headerSeparator) : position(ColumnCount)
    {
        const QStringList known = journalColumns();
        const QStringList fields = withoutTrailingBlanks(header);
        for (int c = 0; c < ColumnCount; ++c)
            position[c] = int(fields.indexOf(known.at(c)));
        width = fields.size();
        separator = headerSeparator;
    }
};

// "не 1 и не 2": what a test's number is not when it is no test's.
QString notAnyTest(const QList<TestFacts> &tests)
{
    QStringList numbers;
    for (const TestFacts &test : tests)
        numbers << QStringLiteral("не %1").arg(test.number);
    return numbers.join(QStringLiteral(" и "));
}

// Reads the fields of one row as a record; returns why it is not one, empty
// when it is.
QString readRecord(const CsvRow &row, const Layout &layout, const QList<TestFacts> &tests,
                   ResultRecord *r)
{
    if (!row.complete)
        return QStringLiteral("строка оборвана: кавычки не закрыты");
    const QStringList known = journalColumns();
    for (int c = 0; c < ColumnCount; ++c) {
        if (layout.position[c] == -1 && !optionalColumn(c))
            return QStringLiteral("в заголовке нет столбца «%1»").arg(known.at(c));
    }
    // A journal begun in the earlier format has no offset column in its
    // header, yet today's records appended to it have one, at the end; a
    // record of the earlier format lacks the one today's header ends with.
    QStringList fields = row.fields;
    if (fields.size() > layout.width + (layout.position[Offset] == -1 ? 1 : 0))
        fields = withoutTrailingBlanks(fields, layout.width);
    const qsizetype size = fields.size();
    const qsizetype width = layout.width;
    QString offset;
    if (size == width)
        offset = fields.value(layout.position[Offset]);
    else if (size == width + 1 && layout.position[Offset] == -1)
        offset = fields.back();
    else if (size != width - 1 || layout.position[Offset] != width - 1)
        return QStringLiteral("полей %1, а в заголовке %2").arg(size).arg(width);

    const auto field = [&](int column) { return fields.value(layout.position[column]); };
    // A record of the earlier format: the offset inside the date, none beside it.
    const QDateTime earlierMoment = offset.isEmpty() ? earlierWhen(field(When)) : QDateTime();
    const bool earlier = earlierMoment.isValid();
    if (layout.position[When] != -1) {
        r->when = earlier ? earlierMoment : readWhen(field(When), offset);
        if (!r->when.isValid())
            return QStringLiteral("дата и время не читаются");
    }
    bool numbered = false;
    r->test = field(Test).trimmed().toInt(&numbered);
    const TestFacts *test = numbered ? findTest(tests, r->test) : nullptr;
    if (!test)
        return QStringLiteral("тест %1").arg(notAnyTest(tests));
    if (layout.position[Score] != -1
        && !parseInt(field(Score).trimmed(), test->lowestScore, test->highestScore, &r->score))
        return QStringLiteral("баллы вне пределов теста");
    if (!parseInt(field(Mark).trimmed(), 2, 5, &r->mark))
        return QStringLiteral("отметка не от 2 до 5");
    QString details = field(Details);
    r->approximated = details.endsWith(approximationNote());
    if (r->approximated)
        details.chop(approximationNote().size());
    if (!parseDetails(details, &r->details) || r->details.size() != test->items.size())
        return QStringLiteral("подробности не читаются");
    if (field(Pupil).isEmpty())
        return QStringLiteral("нет фамилии и имени");

    // The earlier format guarded only the start of a text, with one apostrophe.
    const auto text = [&](int column) {
        const QString written = field(column);
        if (!earlier)
            return unguardText(written);
        return written.startsWith(QLatin1Char('\'')) ? written.mid(1) : written;
    };
    r->computer = text(Computer);
    r->pupil = text(Pupil);
    r->classNumber = text(ClassNumber);
    r->classLetter = text(ClassLetter);
    return QString();
}

// How an unread line begins, as a teacher may look for it in the file.
QString lineStart(const QString &text, qsizetype from, qsizetype to)
{
    const int shown = 60;
    QString start = text.mid(from, qMin<qsizetype>(to - from, shown + 1));
    while (start.endsWith(QLatin1Char('\n')) || start.endsWith(QLatin1Char('\r')))
        start.chop(1);
    for (QChar &c : start) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(0x00B7); // ·
    }
    if (start.size() > shown)
        start = start.left(shown) + QChar(0x2026); // …
    return start;
}

} // namespace

JournalContents parseJournal(const QByteArray &data, const QList<TestFacts> &tests)
{
    JournalContents contents;
    // Line by line in UTF-8 or Windows-1251 (or whole in UTF-16), unless the
    // header says the MS-DOS code page: then the whole file is in it.
    CsvDialect dialect;
    const QString text = journalDialect(data.left(kJournalHeadSize), &dialect)
            && dialect.encoding == TextEncoding::Cp866
        ? fromCp866(data)
        : decodeCsvText(data);
    Layout layout;
    qsizetype position = 0;
    int line = 1;
    while (position < text.size()) {
        // The file's own separator first; the others when it makes no record
        // of the line (a journal saved by a spreadsheet and appended to before
        // the program wrote in the file's own separator).
        QList<QChar> separators{layout.separator};
        for (const QChar separator : csvSeparators())
            if (separator != layout.separator)
                separators << separator;
        qsizetype next = position;
        QString reason;
        bool done = false;
        for (const QChar separator : separators) {
            qsizetype end = position;
            CsvRow row = readCsvRow(text, &end, separator);
            if (row.fields.front().startsWith(QChar(0xFEFF))) // a journal's start
                row.fields.front().remove(0, 1);
            if (separator == layout.separator)
                next = end;
            if (row.complete && withoutTrailingBlanks(row.fields) == QStringList(QString())) {
                done = true; // a blank line
            } else if (row.complete && isHeader(row.fields)) {
                layout = Layout(row.fields, separator);
                done = true;
            } else {
                ResultRecord record;
                const QString why = readRecord(row, layout, tests, &record);
                if (why.isEmpty()) {
                    contents.records << record;
                    done = true;
                } else if (separator == layout.separator) {
                    reason = why;
                }
            }
            if (done) {
                next = end;
                break;
            }
        }
        if (!done) {
            ++contents.malformed;
            contents.unread << UnreadLine{line, reason, lineStart(text, position, next)};
        }
        line += int(text.mid(position, next - position).count(QLatin1Char('\n')));
        position = next;
    }
    return contents;
}

bool journalDialect(const QByteArray &head, CsvDialect *dialect, QStringList *columns)
{
    CsvDialect found;
    QString text;
    QByteArray line;
    if (utf16Mark(head, &found.encoding)) {
        text = decodeCsvText(head).mid(1);
    } else {
        QByteArray bytes = head;
        found.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
        if (found.byteOrderMark)
            bytes.remove(0, 3);
        const qsizetype end = bytes.indexOf('\n');
        line = end == -1 ? bytes : bytes.left(end + 1);
        found.encoding = isUtf8(line) ? TextEncoding::Utf8 : TextEncoding::Windows1251;
        text = decodeCsvText(line);
    }
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    found.lineEnd = end <= 0 || text.at(end - 1) == QLatin1Char('\r') ? QByteArray("\r\n")
                                                                     : QByteArray("\n");
    const auto findHeader = [&](const QString &first) {
        for (const QChar separator : csvSeparators()) {
            qsizetype position = 0;
            const CsvRow row = readCsvRow(first, &position, separator);
            if (row.complete && isHeader(row.fields)) {
                found.separator = separator;
                *dialect = found;
                if (columns)
                    *columns = row.fields;
                return true;
            }
        }
        return false;
    };
    if (findHeader(text))
        return true;
    // Not a header in Windows-1251: perhaps in the MS-DOS code page.
    if (found.encoding != TextEncoding::Windows1251)
        return false;
    found.encoding = TextEncoding::Cp866;
    return findHeader(fromCp866(line));
}

QByteArray journalLinesIn(const QByteArray &lines, const CsvDialect &dialect,
                          const QStringList &columns)
{
    // The file's columns, then any of the program's it lacks that a record
    // cannot do without, in the program's order; one the teacher deleted
    // stays out.
    const QStringList known = journalColumns();
    QList<int> order;
    for (const QString &column : withoutTrailingBlanks(columns))
        order << int(known.indexOf(column));
    for (int c = 0; c < ColumnCount; ++c)
        if (!order.contains(c) && (columns.isEmpty() || !optionalColumn(c)))
            order << c;

    QByteArray written;
    for (const CsvRow &row : splitCsv(QString::fromUtf8(lines))) {
        QStringList fields;
        bool approximated = false;
        for (const int c : order) {
            QString field = c == -1 ? QString() : row.fields.value(c);
            bool changed = false;
            const QByteArray encoded = encodeCsvText(field, dialect.encoding, &changed);
            if (changed) // the nearest letters, as the file will hold them
                field = decodeCsvText(encoded, dialect.encoding);
            approximated = approximated || changed;
            fields << field;
        }
        if (approximated)
            fields[int(order.indexOf(Details))] += approximationNote();
        written += encodeCsvText(joinCsvRow(fields, dialect.separator)
                                     + QString::fromLatin1(dialect.lineEnd),
                                 dialect.encoding);
    }
    return written;
}

QString appendToJournal(const QString &path, const QByteArray &lines,
                        const std::function<bool()> &giveUp)
{
    return appendLocked(path, [&lines](const JournalFileStart &start, QByteArray *bytes) {
        if (start.size == 0) {
            *bytes = journalHeader() + lines;
            return QString();
        }
        CsvDialect dialect;
        QStringList columns;
        if (!journalDialect(start.head, &dialect, &columns)) {
            // A file with nothing in it but blank lines or the mark is taken
            // for an empty one.
            if (!decodeCsvText(start.head).remove(QChar(0xFEFF)).trimmed().isEmpty()
                || start.size > start.head.size())
                return QStringLiteral("первая строка файла — не заголовок журнала результатов, "
                                      "в этот файл программа ничего не пишет");
            TextEncoding utf16 = TextEncoding::Utf8;
            if (utf16Mark(start.head, &utf16)) { // saved empty as UTF-16: the header in it
                CsvDialect inFile;
                inFile.encoding = utf16;
                *bytes = journalLinesIn(journalHeader().mid(3) + lines, inFile);
                if (start.size > 2 && !start.tail.endsWith(encodeCsvText(QStringLiteral("\n"), utf16)))
                    bytes->prepend(encodeCsvText(QStringLiteral("\r\n"), utf16));
                return QString();
            }
            const bool marked = start.head.startsWith("\xEF\xBB\xBF");
            const QByteArray header = journalHeader();
            *bytes = (marked ? header.mid(3) : header) + lines;
            if (!start.tail.endsWith('\n') && start.size > (marked ? 3 : 0))
                bytes->prepend("\r\n");
            return QString();
        }
        // The file's own dialect, with the header's columns.
        const CsvDialect own;
        *bytes = dialect == own && withoutTrailingBlanks(columns) == journalColumns()
            ? lines
            : journalLinesIn(lines, dialect, columns);
        const QByteArray lineEnd = encodeCsvText(QString::fromLatin1(dialect.lineEnd), dialect.encoding);
        const QByteArray lf = encodeCsvText(QStringLiteral("\n"), dialect.encoding);
        if (!start.tail.endsWith(lf) && !bytes->isEmpty())
            bytes->prepend(lineEnd);
        return QString();
    }, giveUp);
}
