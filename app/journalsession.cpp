#include "app/journalsession.h"

#include "app/sharedstate.h"
#include "toolkit/messagebox.h"
#include "toolkit/qtcompat.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>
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

void JournalSession::setPath(const QString &path)
{
    m_path = path;
}

QString JournalSession::message(const QString &reason) const
{
    return QStringLiteral("Журнал результатов недоступен: %1 (%2).\n"
                          "Результаты не потеряны: программа запишет их, как только "
                          "журнал станет доступен.")
        .arg(reason, m_path);
}

namespace {

// Shown after the result screen is up when a result could not be written, at
// once at start-up and at the end.
void warn(const QString &text, bool now)
{
    const auto show = [text] {
        toolkit::desktop().messageBox(text, toolkit::kWarningBox,
                                      QStringLiteral("Журнал результатов"));
    };
    if (now || !QCoreApplication::instance())
        show();
    else
        QTimer::singleShot(0, QCoreApplication::instance(), show);
}

} // namespace

bool JournalSession::flush(bool warnNow)
{
    m_error = appendToJournal(m_path, m_pending);
    if (m_error.isEmpty()) {
        m_pending.clear();
        m_pendingCount = 0;
        m_warned = false;
        return true;
    }
    if (!m_warned) {
        m_warned = true;
        warn(message(m_error), warnNow);
    }
    return false;
}

bool JournalSession::check()
{
    return !enabled() || flush(true);
}

void JournalSession::record(const ResultRecord &record)
{
    if (!enabled())
        return;
    m_pending += journalLine(record);
    ++m_pendingCount;
    flush(false);
}

int JournalSession::finish()
{
    if (!enabled() || m_pendingCount == 0)
        return 0;
    m_warned = true; // the message below says it all
    if (flush(true))
        return 0;
    const QString text = QStringLiteral("Журнал результатов недоступен: %1 (%2).\n"
                                        "Не записано результатов: %3.")
                             .arg(m_error, m_path)
                             .arg(m_pendingCount);
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    warn(text, true);
    return m_pendingCount;
}

void journalResult(int test, int score, int mark, const QList<ResultDetail> &details)
{
    JournalSession &journal = JournalSession::instance();
    if (!journal.enabled())
        return;
    const SharedState &state = shared();
    ResultRecord record;
    record.when = QDateTime::currentDateTime();
    record.computer = QSysInfo::machineHostName();
    record.pupil = state.PupilName;
    record.classNumber = state.ClassNumber;
    record.classLetter = state.ClassLetter;
    record.test = test;
    record.score = score;
    record.mark = mark;
    record.details = details;
    journal.record(record);
}
