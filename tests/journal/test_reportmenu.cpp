// The report from the menu (computer-architecture --report with no paths): the
// journal the settings name, the page written into the documents folder under
// a new name and opened in the browser, and what the teacher is told when
// something is wrong: on the terminal, or in a message box without one.

#include "app/journal.h"
#include "app/journalsession.h"
#include "app/reportlauncher.h"
#include "program/reportcommand.h"
#include "program/screencatalogue.h"
#include "program/translations.h"
#include "support/testsupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

namespace {

// Stands in for the browser: QDesktopServices hands it every file URL.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

const QString kPupil = QStringLiteral("Ёлкина <Анна>");

QByteArray journalWithOneRecord()
{
    return journalHeader() + journalLine(sampleRecord(kPupil));
}

// The report pages in a folder.
QStringList pages(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

} // namespace

class ReportMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newNames_data();
    void newNames();
    void throughTheSettings_data();
    void throughTheSettings();
    void problemsTold_data();
    void problemsTold();

private:
    QTemporaryDir m_home;      // HOME, with its documents folder "Документы"
    QTemporaryDir m_settings;  // the system-wide settings (XDG_CONFIG_DIRS)
    QTemporaryDir m_temporary; // TMPDIR
    QString m_documents;
    Browser m_browser;
    FakeDesktop m_desktop; // answers every message box while the test object lives
    // The messages in Russian, as a teacher with a Russian desktop reads them.
    std::optional<Translations> m_russian;
};

// Nothing touches the user's own folders: the home, its documents folder (as
// the desktop names it in user-dirs.dirs), the temporary folder and the
// system settings are the test's own.
void ReportMenuTest::initTestCase()
{
#ifdef Q_OS_WIN
    QSKIP("the documents folder and the settings of a Windows user are the registry's; the "
          "report from the menu is tried on Windows by the installer's test");
#endif
    QVERIFY(m_home.isValid() && m_settings.isValid() && m_temporary.isValid());
    m_documents = m_home.filePath(QStringLiteral("Документы"));
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral(".config"))));
    QVERIFY(writeFile(m_home.filePath(QStringLiteral(".config/user-dirs.dirs")),
                      "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n"));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_settings.path()));
    qputenv("TMPDIR", QFile::encodeName(m_temporary.path()));
    prepareTestApplication();
    m_russian.emplace(QLocale(QLocale::Russian));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "open");
}

void ReportMenuTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void ReportMenuTest::init()
{
    QVERIFY(QDir().mkpath(m_documents));
}

void ReportMenuTest::cleanup()
{
    m_desktop.boxes.clear();
    m_browser.opened.clear();
    QDir(m_documents).removeRecursively();
    for (const QString &page : pages(m_temporary.path()))
        QFile::remove(m_temporary.filePath(page));
    QFile::remove(m_settings.filePath(QStringLiteral("computer-architecture.conf")));
}

void ReportMenuTest::newNames_data()
{
    QTest::addColumn<QStringList>("there"); // files already in the folder
    QTest::addColumn<QString>("expected");
    const QString name = QStringLiteral("Отчёт по журналу результатов 2026-12-14 09.05");
    QTest::newRow("empty folder") << QStringList{} << name + ".html";
    QTest::newRow("an earlier report that day")
        << QStringList{QStringLiteral("Отчёт по журналу результатов 2026-12-14 08.40.html")}
        << name + ".html";
    QTest::newRow("one the same minute") << QStringList{name + ".html"} << name + " (2).html";
    QTest::newRow("two the same minute")
        << QStringList{name + ".html", name + " (2).html"} << name + " (3).html";
}

// A new report never takes the name of a file that is there.
void ReportMenuTest::newNames()
{
    QFETCH(QStringList, there);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    for (const QString &name : there)
        QVERIFY(writeFile(folder.filePath(name), "kept"));
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 5, 59));
    QCOMPARE(newReportPath(folder.path(), now), folder.filePath(expected));
    for (const QString &name : there) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
}

void ReportMenuTest::throughTheSettings_data()
{
    QTest::addColumn<bool>("documentsThere");
    QTest::addColumn<bool>("terminal");
    QTest::newRow("from a menu") << true << false;
    QTest::newRow("from a terminal") << true << true;
    QTest::newRow("no documents folder: the temporary one") << false << false;
}

// The journal the settings name is read, its page written as a new file into
// the documents folder (the temporary folder when there is none) and opened
// in the browser; nothing else is written, no box is shown.
void ReportMenuTest::throughTheSettings()
{
    QFETCH(bool, documentsThere);
    QFETCH(bool, terminal);
    QTemporaryDir share;
    const QString journal = share.filePath(QStringLiteral("журнал 7б.csv"));
    QVERIFY(writeFile(journal, journalWithOneRecord()));
    // Each row's file has a length of its own: Qt keeps a settings file it
    // has read until its time or size changes, and the rows' files are
    // written a few milliseconds apart (within one tick of the file system's
    // clock) with paths of one length.
    QVERIFY(writeFile(m_settings.filePath(QStringLiteral("computer-architecture.conf")),
                      "# " + QByteArray(QTest::currentDataTag()) + "\njournal=" + journal.toUtf8()
                          + "\n"));
    if (!documentsThere)
        QVERIFY(QDir(m_documents).removeRecursively());
    const QString folder = documentsThere ? m_documents : m_temporary.path();
    const QStringList before = pages(folder);

    QCOMPARE(openReportFromMenu(JournalSession::configuredPath(QString()), terminal, true), 0);

    const QStringList written = pages(folder);
    QCOMPARE(written.size(), before.size() + 1);
    const QString page = QDir(folder).filePath(written.last());
    QVERIFY2(written.last().startsWith(QStringLiteral("Отчёт по журналу результатов ")),
             qPrintable(written.last()));
    QCOMPARE(m_browser.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(kPupil.toHtmlEscaped()));
    QVERIFY(html.contains(QStringLiteral("журнал 7б.csv")));
    QCOMPARE(m_desktop.boxes.size(), 0);
    QVERIFY(!documentsThere || pages(m_temporary.path()).isEmpty());

    // Again the same minute: a second page beside the first, which stays.
    QCOMPARE(openReportFromMenu(journal, terminal, true), 0);
    QCOMPARE(pages(folder).size(), before.size() + 2);
    QVERIFY(QFile::exists(page));
}

void ReportMenuTest::problemsTold_data()
{
    QTest::addColumn<QString>("journal"); // "-": none set; "folder": a folder, not a file
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("told"); // in the message

    for (const bool terminal : {false, true}) {
        const char *where = terminal ? ", terminal" : ", menu";
        QTest::newRow(qPrintable(QStringLiteral("none set") + where))
            << "-" << terminal << "Журнал результатов не задан";
        QTest::newRow(qPrintable(QStringLiteral("not there") + where))
            << "нет такого.csv" << terminal << "Журнал результатов не найден";
        QTest::newRow(qPrintable(QStringLiteral("unreadable") + where))
            << "folder" << terminal << "Журнал результатов не удаётся прочитать";
    }
}

// Every problem ends the run with status 1, no page and no browser; without a
// terminal the teacher sees it in a box, with one it is printed only.
void ReportMenuTest::problemsTold()
{
    QFETCH(QString, journal);
    QFETCH(bool, terminal);
    QFETCH(QString, told);
    QTemporaryDir share;
    QString path;
    if (journal == QLatin1String("folder"))
        path = share.path();
    else if (journal != QLatin1String("-"))
        path = share.filePath(journal);

    QCOMPARE(openReportFromMenu(path, terminal, true), 1);
    QCOMPARE(m_browser.opened.size(), 0);
    QCOMPARE(pages(m_documents), QStringList());
    QCOMPARE(pages(m_temporary.path()), QStringList());
    QCOMPARE(m_desktop.boxes.size(), terminal ? 0 : 1);
    if (!terminal) {
        QCOMPARE(m_desktop.boxes.front().title, QStringLiteral("Отчёт по журналу результатов"));
        QVERIFY2(m_desktop.boxes.front().prompt.contains(told),
                 qPrintable(m_desktop.boxes.front().prompt));
        if (!path.isEmpty())
            QVERIFY(m_desktop.boxes.front().prompt.contains(path));
    }
    // The text is the same on the terminal, in the language of the messages:
    // without the Russian translation, in English.
    const ReportOutcome outcome = openJournalReport(path, programTests(), false);
    QVERIFY(reportOutcomeText(outcome).contains(told));
    m_russian.reset();
    const QString english = reportOutcomeText(outcome);
    m_russian.emplace(QLocale(QLocale::Russian));
    QVERIFY2(!english.contains(told), qPrintable(english));
}

QTEST_MAIN(ReportMenuTest)
#include "test_reportmenu.moc"
