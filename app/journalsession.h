#pragma once

#include "app/journal.h"
#include "app/pupil.h"
#include "toolkit/current.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The journal of this run: where it is, the records not yet written, and the
// one message that tells the room's teacher what is wrong. With no path the
// journal is off and nothing is ever written. The program's session is made at
// its first use; a test makes its own (toolkit/current.h).
//
// The file is written by a thread of the session's own, the records in the
// order they came, so that no window waits for a journal that another
// computer holds or that a network folder is slow to give: record() returns at
// once. While the journal cannot be written the thread tries again, and the
// teacher is told once, in a message box of the program's window. What is
// still unwritten at the end of the run is kept in a small file on this
// computer (keptPath()) and written to the journal at the next start.
class JournalSession : public toolkit::Current<JournalSession> {
public:
    JournalSession() = default;
    // Stops the writing thread without keeping anything (finish() keeps).
    ~JournalSession();

    // The path from the command line if given, else the key "journal" of the
    // system-wide settings (on Linux the file computer-architecture.conf in the
    // system configuration folder, /etc/xdg; on Windows the registry key
    // HKEY_LOCAL_MACHINE\Software\computer-architecture, where the installer
    // writes it); empty when neither names one.
    static QString configuredPath(const QString &commandLinePath);
    // Where this computer's user keeps the results a run could not write: in
    // the user's own data folder (on Linux ~/.local/share/computer-architecture,
    // on Windows the AppData\Local folder of the same name).
    static QString defaultKeptPath();

    // Both set before the first check() or record().
    void setPath(const QString &path);
    // With no kept path (a test's session) nothing is kept.
    void setKeptPath(const QString &path);
    QString path() const { return m_path; }
    QString keptPath() const { return m_keptPath; }
    bool enabled() const { return !m_path.isEmpty(); }

    // At start-up: the writing thread first takes the results kept from an
    // earlier run, then opens the journal (creating it with its header when
    // new) and writes them, so that a wrong path is reported at once.
    // Returns at once.
    void check();
    // Hands a record to the writing thread, to be appended after any not yet
    // written. Returns at once. Does nothing while the journal is off.
    void record(const ResultRecord &record);
    // At the end of the run: the writing thread has a moment (kEndPatience) to
    // write what is left; what is still unwritten is kept and reported.
    // Returns how many were not written.
    int finish();

    // The records not yet written.
    int pending() const;
    // Nothing to write, and no try asked for or under way.
    bool idle() const;
    // The text of the message for a reason.
    QString message(const QString &reason) const;

    // How long the end of the run waits for a busy journal.
    static constexpr std::chrono::milliseconds kEndPatience{1000};
    // The pause before another try at a journal that failed other than busy
    // (a busy journal's lock is waited for as it is tried).
    static constexpr std::chrono::milliseconds kRetryPause{2000};

private:
    void start();
    void stop(std::chrono::steady_clock::duration patience);
    void writeLoop();
    void takeKept();
    void keep();

    QString m_path;
    QString m_keptPath;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    QByteArray m_pending;
    int m_pendingCount = 0;
    int m_received = 0;         // records handed in, to end a pause
    bool m_checkWanted = false; // an attempt even with nothing to write
    bool m_trying = false;      // an attempt is under way
    bool m_stopping = false;
    bool m_keptTaken = false;   // the kept file's records are in m_pending
    bool m_warned = false;      // the message for the current failure was shown
    QString m_error;
    // Read by the waits for the lock without the mutex: the moment they give
    // up, in steady_clock ticks; none while the run goes on.
    std::atomic<std::chrono::steady_clock::rep> m_giveUpAt{
        std::chrono::steady_clock::time_point::max().time_since_epoch().count()};
    std::thread m_writer;
};

// The hook of the tests' "Результат": records the result the pupil is shown.
// Does nothing while the journal is off.
void journalResult(const Pupil &pupil, int test, int score, int mark,
                   const QList<ResultDetail> &details);
