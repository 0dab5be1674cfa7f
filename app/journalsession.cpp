#include "app/journalsession.h"

#include "app/journalfile.h"
#include "toolkit/messagebox.h"
#include "toolkit/qtcompat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <cstdio>

QString JournalSession::configuredPath(const QString &commandLinePath)
{
    if (!commandLinePath.isEmpty())
        return commandLinePath;
    // The system's settings only: pupils cannot change them. On Windows the
    // key is named whole: Qt's system scope for an organisation alone reads
    // its subkey OrganizationDefaults, where neither the installer nor an
    // administrator writes.
#ifdef Q_OS_WIN
    QSettings settings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\computer-architecture"),
                       QSettings::NativeFormat);
#else
    QSettings settings(QSettings::NativeFormat, QSettings::SystemScope,
                       QStringLiteral("computer-architecture"));
    settings.setFallbacksEnabled(false);
#endif
    toolkit::readSettingsAsUtf8(settings);
    return settings.value(QStringLiteral("journal")).toString();
}

QString JournalSession::defaultKeptPath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    return data + QStringLiteral("/computer-architecture/unwritten-results.csv");
}

void JournalSession::setPath(const QString &path)
{
    m_path = path;
}

void JournalSession::setKeptPath(const QString &path)
{
    m_keptPath = path;
}

QString JournalSession::message(const QString &reason) const
{
    return QStringLiteral("Журнал результатов недоступен: %1 (%2).\n"
                          "Результаты не потеряны: программа запишет их, как только "
                          "журнал станет доступен.")
        .arg(reason, m_path);
}

namespace {

// The message box for the room's teacher, in the program's window: at once
// at the end of the run, otherwise (from the writing thread too) as soon as
// the window's thread takes it, after the screen of the moment is up.
void warn(const QString &text, bool now)
{
    const auto show = [text] {
        toolkit::desktop().messageBox(text, toolkit::kWarningBox,
                                      QStringLiteral("Журнал результатов"));
    };
    if (now || !QCoreApplication::instance())
        show();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), show, Qt::QueuedConnection);
}

// The records kept in a file as a journal of their own: its header line, then
// the lines as journalLine wrote them. Every line counts, read or not, so no
// test's facts are needed to count them.
int keptCount(const QByteArray &kept)
{
    const JournalContents read = parseJournal(kept, {});
    return int(read.records.size()) + read.malformed;
}

} // namespace

JournalSession::~JournalSession()
{
    stop(std::chrono::steady_clock::duration::zero());
}

int JournalSession::pending() const
{
    const std::lock_guard lock(m_mutex);
    return m_pendingCount;
}

bool JournalSession::idle() const
{
    const std::lock_guard lock(m_mutex);
    return m_pendingCount == 0 && !m_checkWanted && !m_trying;
}

void JournalSession::start()
{
    if (!m_writer.joinable())
        m_writer = std::thread([this] { writeLoop(); });
}

void JournalSession::stop(std::chrono::steady_clock::duration patience)
{
    if (!m_writer.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_giveUpAt = (std::chrono::steady_clock::now() + patience).time_since_epoch().count();
        m_stopping = true;
    }
    m_wake.notify_all();
    m_writer.join();
}

void JournalSession::check()
{
    if (!enabled())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_checkWanted = true;
    }
    start();
    m_wake.notify_all();
}

void JournalSession::record(const ResultRecord &record)
{
    if (!enabled())
        return;
    const QByteArray line = journalLine(record);
    {
        const std::lock_guard lock(m_mutex);
        m_pending += line;
        ++m_pendingCount;
        ++m_received;
    }
    start();
    m_wake.notify_all();
}

// The writing thread: the kept records first, then each batch of what is
// pending, in order, until the end of the run.
void JournalSession::writeLoop()
{
    takeKept();
    const JournalGiveUp giveUp = [this] {
        return std::chrono::steady_clock::now().time_since_epoch().count() >= m_giveUpAt.load();
    };
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_checkWanted || m_pendingCount > 0; });
        if (m_stopping && m_pendingCount == 0)
            return;
        m_checkWanted = false;
        const QByteArray batch = m_pending;
        const int count = m_pendingCount;
        const bool withKept = m_keptTaken;
        m_trying = true;
        lock.unlock();
        const QString error = appendToJournal(m_path, batch, giveUp);
        if (error.isEmpty() && withKept)
            QFile::remove(m_keptPath);
        lock.lock();
        m_trying = false;
        if (error.isEmpty()) {
            m_pending.remove(0, batch.size());
            m_pendingCount -= count;
            m_keptTaken = m_keptTaken && !withKept;
            m_warned = false;
            m_error.clear();
            continue;
        }
        m_error = error;
        if (!m_warned) {
            m_warned = true;
            warn(message(error), false);
        }
        if (m_stopping)
            return;
        // A busy journal's lock was waited for already (journalfile.h), so it
        // is tried again at once; another failure after a pause, or at the
        // next record.
        if (error != journalfile::told(journalfile::Reason::Busy)) {
            const int received = m_received;
            m_wake.wait_for(lock, kRetryPause,
                            [this, received] { return m_stopping || m_received != received; });
        }
    }
}

// Takes the records an earlier run kept into the front of what is pending.
// The file stays until they are written.
void JournalSession::takeKept()
{
    if (m_keptPath.isEmpty())
        return;
    QFile file(m_keptPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray kept = file.readAll();
    const QByteArray header = journalHeader();
    if (!kept.startsWith(header) || kept.size() == header.size())
        return;
    const std::lock_guard lock(m_mutex);
    m_pending.prepend(kept.mid(header.size()));
    m_pendingCount += keptCount(kept);
    m_keptTaken = true;
}

// Keeps what is pending in the kept file (the records taken from it among
// them), for the next run.
void JournalSession::keep()
{
    if (m_keptPath.isEmpty() || m_pendingCount == 0)
        return;
    const QByteArray header = journalHeader();
    QByteArray kept = header;
    // Records another run kept in the meantime stay, before these.
    if (QFile earlier(m_keptPath); !m_keptTaken && earlier.open(QIODevice::ReadOnly)) {
        const QByteArray before = earlier.readAll();
        if (before.startsWith(header))
            kept += before.mid(header.size());
    }
    kept += m_pending;
    QDir().mkpath(QFileInfo(m_keptPath).absolutePath());
    QSaveFile file(m_keptPath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(kept);
        if (file.commit())
            return;
    }
    std::fprintf(stderr, "computer-architecture: %s: %s\n", qPrintable(m_keptPath),
                 qPrintable(file.errorString()));
}

int JournalSession::finish()
{
    if (!enabled())
        return 0;
    {
        const std::lock_guard lock(m_mutex);
        m_warned = true; // the message below says it all
    }
    stop(kEndPatience);
    if (m_pendingCount == 0)
        return 0;
    keep();
    const QString text = QStringLiteral("Журнал результатов недоступен: %1 (%2).\n"
                                        "Не записано результатов: %3.")
                             .arg(m_error, m_path)
                             .arg(m_pendingCount);
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    warn(text, true);
    return m_pendingCount;
}

void journalResult(const Pupil &pupil, int test, int score, int mark,
                   const QList<ResultDetail> &details)
{
    JournalSession &journal = JournalSession::instance();
    if (!journal.enabled())
        return;
    ResultRecord record;
    record.when = QDateTime::currentDateTime();
    record.computer = QSysInfo::machineHostName();
    record.pupil = pupil.name;
    record.classNumber = pupil.classNumber;
    record.classLetter = pupil.classLetter;
    record.test = test;
    record.score = score;
    record.mark = mark;
    record.details = details;
    journal.record(record);
}
