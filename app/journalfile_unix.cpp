// The journal's locked append on Linux and other Unix systems: an fcntl lock
// of the whole file, which a shared folder's server (NFS, SMB) keeps for all
// the computers of the room.
#include "app/journalfile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace journalfile;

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

// The first bytes of the file and its last ones; false
// with errno set when they cannot be read.
bool readStart(int fd, const struct stat &info, JournalFileStart *start)
{
    start->size = info.st_size;
    if (!S_ISREG(info.st_mode) || info.st_size == 0)
        return true; // a device holds no journal to read
    start->head.resize(qsizetype(std::min<qint64>(info.st_size, kJournalHeadSize)));
    qsizetype done = 0;
    while (done < start->head.size()) {
        const ssize_t n = ::pread(fd, start->head.data() + done, size_t(start->head.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    start->head.truncate(done);
    const qint64 tail = std::min<qint64>(info.st_size, 2);
    start->tail.resize(qsizetype(tail));
    return ::pread(fd, start->tail.data(), size_t(tail), info.st_size - tail) == tail;
}

} // namespace

QString appendLocked(const QString &path, const JournalComposer &compose,
                     const JournalGiveUp &giveUp)
{
    const QByteArray name = path.toLocal8Bit();
    // Read too: what is appended depends on how the file begins.
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd == -1)
        return reasonOf(errno);
    int error = 0;
    QString refused;
    if (!lockWhole([fd] { return tryLock(fd); }, giveUp)) {
        error = errno == EINTR || errno == EACCES ? EAGAIN : errno;
    } else {
        struct stat info {};
        JournalFileStart start;
        QByteArray bytes;
        if (fstat(fd, &info) != 0) {
            error = errno;
        } else if (!S_ISREG(info.st_mode) && !S_ISCHR(info.st_mode)) {
            error = EISDIR;
        } else if (!readStart(fd, info, &start)) {
            error = errno;
        } else if (refused = compose(start, &bytes); refused.isEmpty()) {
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
    if (!refused.isEmpty())
        return refused;
    return error == 0 ? QString() : reasonOf(error);
}
