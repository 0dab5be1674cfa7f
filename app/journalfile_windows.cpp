// The journal's locked append on Windows: LockFileEx over every byte the file
// could ever have, which a shared folder's server keeps for all the computers
// of the room.
#include "app/journalfile.h"

#include <QDir>

#include <algorithm>
#include <string>

// Without min and max macros, which would break std::min.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

using namespace journalfile;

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

// The lock covers every byte the file could ever have.
Attempt tryLock(HANDLE file)
{
    OVERLAPPED whole {};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                   &whole))
        return Attempt::Taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? Attempt::Busy : Attempt::Failed;
}

// Reads up to size bytes at offset; false when the read fails.
bool readAt(HANDLE file, qint64 offset, qint64 size, QByteArray *bytes)
{
    bytes->resize(qsizetype(size));
    OVERLAPPED at {};
    at.Offset = DWORD(offset & 0xFFFFFFFF);
    at.OffsetHigh = DWORD(offset >> 32);
    DWORD read = 0;
    if (!ReadFile(file, bytes->data(), DWORD(size), &read, &at))
        return false;
    bytes->truncate(qsizetype(read));
    return true;
}

// The first bytes of the file and its last ones.
bool readStart(HANDLE file, qint64 size, JournalFileStart *start)
{
    start->size = size;
    if (size == 0)
        return true;
    const qint64 tail = std::min<qint64>(size, 2);
    return readAt(file, 0, std::min<qint64>(size, kJournalHeadSize), &start->head)
        && readAt(file, size - tail, tail, &start->tail);
}

} // namespace

QString appendLocked(const QString &path, const JournalComposer &compose,
                     const JournalGiveUp &giveUp)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return reasonOf(GetLastError(), name);
    DWORD error = 0;
    QString refused;
    LARGE_INTEGER size {};
    JournalFileStart start;
    QByteArray bytes;
    if (!lockWhole([file] { return tryLock(file); }, giveUp)) {
        error = GetLastError();
    } else {
        if (!GetFileSizeEx(file, &size) || !readStart(file, size.QuadPart, &start)) {
            error = GetLastError();
        } else if (refused = compose(start, &bytes); refused.isEmpty()) {
            // The lock is held: the end of the file stays where it is until written.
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
        }
        OVERLAPPED whole {};
        UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    }
    CloseHandle(file);
    if (!refused.isEmpty())
        return refused;
    return error == 0 ? QString() : reasonOf(error, name);
}
