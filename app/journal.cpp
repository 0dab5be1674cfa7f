#include "app/journal.h"

#include <QHash>
#include <QTimeZone>
#include <QVector>

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDir>
#include <string>
// Without min and max macros, which would break std::min.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

const char *const kColumns[] = {
    "Дата и время", "Компьютер", "Фамилия, имя", "Класс",        "Буква класса",
    "Тест",         "Баллы",     "Отметка",      "Подробности", "Часовой пояс",
};
enum Column { When, Computer, Pupil, ClassNumber, ClassLetter, Test, Score, Mark, Details,
              Offset, ColumnCount };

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

bool needsQuotes(const QString &field)
{
    for (const QChar c : field) {
        if (cutsText(c) || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    }
    return false;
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

// When a record was made. Today's records have the local time and its offset
// in two columns; the earlier ones had the offset inside the date
// ("2026-09-01T08:30:00+03:00") and no offset column.
QDateTime readWhen(const QString &date, const QString &offset)
{
    if (offset.isEmpty())
        return QDateTime::fromString(date, Qt::ISODate);
    int seconds = 0;
    if (date.size() != 19 || date.at(10) != QLatin1Char('T') || !parseUtcOffset(offset, &seconds))
        return QDateTime();
    const QDate day = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(date.mid(11), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(day, time, QTimeZone(seconds));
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
    QString field = isText ? guardText(text) : text;
    if (needsQuotes(field)) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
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

bool parseDetails(const QString &text, QList<ResultDetail> *details)
{
    details->clear();
    if (text.isEmpty())
        return true;
    for (const QString &item : text.split(QLatin1Char(' '))) {
        const qsizetype equals = item.lastIndexOf(QLatin1Char('='));
        if (equals <= 0)
            return false;
        const QStringView value = QStringView(item).mid(equals + 1);
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return false;
        details->append({item.left(equals), value == QLatin1String("1")});
    }
    return true;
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

QList<CsvRow> splitCsv(const QString &text)
{
    QList<CsvRow> rows;
    CsvRow row;
    QString field;
    bool quoted = false;   // inside a quoted field
    bool rowStarted = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        rowStarted = true;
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
        } else if (c == kSeparator) {
            row.fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')
                   || (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))) {
            if (c == QLatin1Char('\r'))
                ++i;
            row.fields << field;
            rows << row;
            row = CsvRow();
            field.clear();
            rowStarted = false;
        } else {
            field += c;
        }
    }
    if (rowStarted) {
        row.fields << field;
        // A quoted field still open at the end: the line was cut short.
        row.complete = !quoted;
        rows << row;
    }
    return rows;
}

JournalContents parseJournal(const QByteArray &data)
{
    JournalContents contents;
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QStringList known = journalColumns();
    // Where each column of the program's own stands in the file's rows. Without
    // a header the columns are the program's, the offset column last or absent.
    QVector<int> position(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c)
        position[c] = c;
    position[Offset] = -1;
    qsizetype width = Offset;

    // Size given: a stray NUL byte must not end the text (Qt 5 stops there).
    for (CsvRow row : splitCsv(QString::fromUtf8(bytes.constData(), int(bytes.size())))) {
        if (row.fields.front().startsWith(QChar(0xFEFF))) // another journal's start
            row.fields.front().remove(0, 1);
        if (row.complete && row.fields.size() == 1 && row.fields.front().isEmpty())
            continue; // a blank line
        if (row.complete && row.fields.contains(known.at(When))
            && row.fields.contains(known.at(Pupil))) {
            for (int c = 0; c < ColumnCount; ++c)
                position[c] = int(row.fields.indexOf(known.at(c)));
            width = row.fields.size();
            continue;
        }
        // A journal begun in the earlier format has no offset column in its
        // header, yet today's records appended to it have one, at the end; a
        // record of the earlier format lacks the one today's header ends with.
        const qsizetype size = row.fields.size();
        QString offset;
        bool whole = row.complete;
        if (size == width)
            offset = row.fields.value(position[Offset]);
        else if (size == width + 1 && position[Offset] == -1)
            offset = row.fields.back();
        else if (size != width - 1 || position[Offset] != width - 1)
            whole = false;
        for (int c = 0; c < Offset; ++c)
            whole = whole && position[c] != -1;

        ResultRecord r;
        const auto field = [&](int column) { return row.fields.value(position[column]); };
        r.when = readWhen(field(When), offset);
        const bool ok = whole && r.when.isValid()
            && parseInt(field(Test), 1, 2, &r.test)
            && parseInt(field(Score), r.test == 1 ? 0 : -2, r.test == 1 ? 7 : 12, &r.score)
            && parseInt(field(Mark), 2, 5, &r.mark)
            && parseDetails(field(Details), &r.details)
            && r.details.size() == (r.test == 1 ? 7 : 12)
            && !field(Pupil).isEmpty();
        if (!ok) {
            ++contents.malformed;
            continue;
        }
        // The earlier format guarded only the start of a text, with one apostrophe.
        const auto text = [&](int column) {
            const QString written = field(column);
            if (!offset.isEmpty())
                return unguardText(written);
            return written.startsWith(QLatin1Char('\'')) ? written.mid(1) : written;
        };
        r.computer = text(Computer);
        r.pupil = text(Pupil);
        r.classNumber = text(ClassNumber);
        r.classLetter = text(ClassLetter);
        contents.records << r;
    }
    return contents;
}

namespace {

// Why the journal could not be written, in the words the teacher is shown.
enum class Reason { NoFolder, NoRight, IsFolder, DiskFull, Busy, Other };

QString told(Reason reason, long code = 0)
{
    switch (reason) {
    case Reason::NoFolder:
        return QStringLiteral("папка не найдена");
    case Reason::NoRight:
        return QStringLiteral("нет права на запись");
    case Reason::IsFolder:
        return QStringLiteral("это папка, а не файл");
    case Reason::DiskFull:
        return QStringLiteral("диск заполнен");
    case Reason::Busy:
        return QStringLiteral("файл занят другим компьютером");
    case Reason::Other:
        break;
    }
    return QStringLiteral("ошибка записи (код %1)").arg(code);
}

// One try at the journal's lock: taken, held by another computer (try again),
// or failed for good.
enum class Attempt { Taken, Busy, Failed };

// Tries for the exclusive lock of the whole file until it is taken, pausing a
// little longer each time, a few seconds at most, so that a computer that died
// holding it does not stop the others for good.
template <typename TryLock>
bool lockWhole(TryLock tryLock)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(10);
    auto pause = microseconds(200);
    for (;;) {
        const Attempt attempt = tryLock();
        if (attempt == Attempt::Taken)
            return true;
        if (attempt == Attempt::Failed || steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, microseconds(20000));
    }
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

QString reasonOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return told(Reason::NoFolder);
    case EACCES:
    case EPERM:
    case EROFS:
        return told(Reason::NoRight);
    case EISDIR:
        return told(Reason::IsFolder);
    case ENOSPC:
    case EDQUOT:
        return told(Reason::DiskFull);
    case EAGAIN:
        return told(Reason::Busy);
    default:
        return told(Reason::Other, error);
    }
}

Attempt tryLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &lock) == 0)
        return Attempt::Taken;
    return errno == EACCES || errno == EAGAIN || errno == EINTR ? Attempt::Busy : Attempt::Failed;
}

} // namespace

QString appendToJournal(const QString &path, const QByteArray &lines)
{
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd == -1)
        return reasonOf(errno);
    int error = 0;
    if (!lockWhole([fd] { return tryLock(fd); })) {
        error = errno == EINTR || errno == EACCES ? EAGAIN : errno;
    } else {
        struct stat info {};
        if (fstat(fd, &info) != 0) {
            error = errno;
        } else if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode)) {
            error = EISDIR;
        } else {
            const QByteArray bytes = info.st_size == 0 ? journalHeader() + lines : lines;
            qsizetype done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    error = n < 0 ? errno : ENOSPC;
                    break;
                }
                done += n;
            }
            if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
                error = errno;
            if (error != 0 && done > 0 && S_ISREG(info.st_mode)) {
                // Take back what was written, so no line is left torn.
                [[maybe_unused]] const int cut = ::ftruncate(fd, info.st_size);
            }
        }
    }
    ::close(fd); // also releases the lock
    return error == 0 ? QString() : reasonOf(error);
}

#else

namespace {

QString reasonOf(DWORD error, const std::wstring &path)
{
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
        return told(Reason::NoFolder);
    case ERROR_ACCESS_DENIED: {
        // Windows says the same for a folder as for a file one may not write.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return told(Reason::IsFolder);
        return told(Reason::NoRight);
    }
    case ERROR_WRITE_PROTECT:
        return told(Reason::NoRight);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return told(Reason::DiskFull);
    case ERROR_LOCK_VIOLATION:
    case ERROR_SHARING_VIOLATION:
        return told(Reason::Busy);
    default:
        return told(Reason::Other, long(error));
    }
}

// The lock covers every byte the file could ever have. A shared folder's
// server keeps these locks for all the computers of the room.
Attempt tryLock(HANDLE file)
{
    OVERLAPPED whole {};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &whole))
        return Attempt::Taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? Attempt::Busy : Attempt::Failed;
}

} // namespace

QString appendToJournal(const QString &path, const QByteArray &lines)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reasonOf(GetLastError(), name);
    DWORD error = 0;
    LARGE_INTEGER size {};
    if (!lockWhole([file] { return tryLock(file); })) {
        error = GetLastError();
    } else if (!GetFileSizeEx(file, &size)) {
        error = GetLastError();
    } else {
        // The lock is held: the end of the file stays where it is until written.
        const QByteArray bytes = size.QuadPart == 0 ? journalHeader() + lines : lines;
        LARGE_INTEGER end {};
        if (!SetFilePointerEx(file, end, nullptr, FILE_END))
            error = GetLastError();
        qsizetype done = 0;
        while (error == 0 && done < bytes.size()) {
            DWORD written = 0;
            const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 20));
            if (!WriteFile(file, bytes.constData() + done, chunk, &written, nullptr))
                error = GetLastError();
            else if (written == 0)
                error = ERROR_DISK_FULL;
            done += written;
        }
        if (error == 0 && !FlushFileBuffers(file))
            error = GetLastError();
        if (error != 0 && done > 0) {
            // Take back what was written, so no line is left torn.
            if (SetFilePointerEx(file, size, nullptr, FILE_BEGIN))
                SetEndOfFile(file);
        }
        OVERLAPPED whole {};
        UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    }
    CloseHandle(file);
    return error == 0 ? QString() : reasonOf(error, name);
}

#endif
