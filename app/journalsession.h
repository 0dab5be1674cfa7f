#pragma once

#include "app/journal.h"
#include "toolkit/current.h"

#include <QByteArray>
#include <QString>

// The journal of this run: where it is, the records not yet written, and the
// one message that tells the room's teacher what is wrong. With no path the
// journal is off and nothing is ever written. The program's session is made at
// its first use; a test makes its own (toolkit/current.h).
class JournalSession : public toolkit::Current<JournalSession> {
public:
    JournalSession() = default;

    // The path from the command line if given, else the key "journal" of the
    // system-wide settings (on Linux the file computer-architecture.conf in the
    // system configuration folder, /etc/xdg; on Windows the registry key
    // HKEY_LOCAL_MACHINE\Software\computer-architecture, where the installer
    // writes it); empty when neither names one.
    static QString configuredPath(const QString &commandLinePath);

    void setPath(const QString &path);
    QString path() const { return m_path; }
    bool enabled() const { return !m_path.isEmpty(); }

    // At start-up: opens the journal (creating it with its header when new)
    // so that a wrong path is reported at once. Returns whether it worked.
    bool check();
    // Appends a record, after any kept from earlier failures. When the journal
    // cannot be written the record is kept in memory for the next try.
    void record(const ResultRecord &record);
    // At the end of the run: one more try; a record still unwritten is reported.
    // Returns how many were lost.
    int finish();

    int pending() const { return m_pendingCount; }
    QString lastError() const { return m_error; }
    // The text of the message for a reason.
    QString message(const QString &reason) const;

private:
    bool flush(bool warnNow);

    QString m_path;
    QByteArray m_pending;
    int m_pendingCount = 0;
    QString m_error;
    bool m_warned = false; // the message for the current failure was shown
};

// The hook of the result screens: records the result now shown for the pupil
// of this run. Does nothing while the journal is off.
void journalResult(int test, int score, int mark, const QList<ResultDetail> &details);
