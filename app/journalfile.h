#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The journal's file, appended to by every computer of the room under an
// exclusive lock of the whole file. One implementation per operating system
// (journalfile_unix.cpp, journalfile_windows.cpp); what they share is here.

// What the append found in the file, the lock held.
struct JournalFileStart {
    QByteArray head;        // the first bytes, up to kJournalHeadSize
    qint64 size = 0;        // the whole file's
    QByteArray tail;        // the last bytes, up to 2: a line end in UTF-16 takes two
};
constexpr qint64 kJournalHeadSize = 4096; // the header line and more

// Given the file's start, sets the bytes to append; returns why nothing may be
// written to this file, empty when the bytes may be.
using JournalComposer = std::function<QString(const JournalFileStart &start, QByteArray *bytes)>;

// Asked while the lock is waited for: true stops the wait at once, the journal
// then found busy. An empty one waits as long as lockWhole does.
using JournalGiveUp = std::function<bool()>;

// Locks the journal at path (creating it when missing), lets compose say what
// to append, and appends it in one write. A write that fails half way is cut
// back, so the file never holds a torn line. Returns an empty text on success,
// otherwise what went wrong, in the words the teacher is shown.
QString appendLocked(const QString &path, const JournalComposer &compose,
                     const JournalGiveUp &giveUp = {});

// Shared by the implementations.
namespace journalfile {

// Why the journal could not be written, in the words the teacher is shown.
enum class Reason { NoFolder, NoRight, IsFolder, DiskFull, Busy, Other };
QString told(Reason reason, long code = 0);

// One try at the journal's lock: taken, held by another computer (try again),
// or failed for good.
enum class Attempt { Taken, Busy, Failed };

// Tries for the exclusive lock of the whole file until it is taken, pausing a
// little longer each time, a few seconds at most, so that a computer that died
// holding it does not stop the others for good; sooner when giveUp says so.
bool lockWhole(const std::function<Attempt()> &tryLock, const JournalGiveUp &giveUp = {});

} // namespace journalfile
