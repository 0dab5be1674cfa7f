// The journal's record format, and what happens when the journal cannot be
// written (many computers appending at once: test_journalcomputers).

#include "support/logicsupport.h"

#include "app/journal.h"
#include "app/journalsession.h"
#include "app/report.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <functional>

#include <fcntl.h>
#include <unistd.h>
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

Q_DECLARE_METATYPE(TextEncoding)

namespace {

// Makes a file unwritable even for root, where the file system allows it.
bool setImmutable(const QString &path, bool on)
{
#ifdef Q_OS_LINUX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd == -1)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
#else
    Q_UNUSED(path);
    Q_UNUSED(on);
    return false;
#endif
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class JournalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void whereTheJournalIs_data();
    void whereTheJournalIs();
    void wholeLine();
    void textFields_data();
    void textFields();
    void everyPieceGuarded();
    void hugeName();
    void headerOnlyOnCreation();
    void savedBy_data();
    void savedBy();
    void unusableJournal_data();
    void unusableJournal();
    void lostAtExitIsReported();
};

// The system-wide settings are looked up in a folder of the test's own.
QTemporaryDir settingsFolder;

// Writes the computer's settings: on Linux the text of the system-wide file
// (in the test's own folder), on Windows its keys as values of the registry
// key the installer writes. Empty text: no settings at all.
bool writeSystemSettings(const QByteArray &text)
{
#ifdef Q_OS_WIN
    QSettings settings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\computer-architecture"),
                       QSettings::NativeFormat);
    settings.clear();
    for (const QByteArray &line : text.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            settings.setValue(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
#else
    const QString path = settingsFolder.filePath(QStringLiteral("computer-architecture.conf"));
    QFile::remove(path);
    if (text.isEmpty())
        return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
#endif
}

void JournalTest::initTestCase()
{
    QVERIFY(settingsFolder.isValid());
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(settingsFolder.path()));
}

void JournalTest::whereTheJournalIs_data()
{
    QTest::addColumn<QByteArray>("settings"); // the file's text; empty: no file
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("expected");
    QTest::newRow("neither: off") << QByteArray() << QString() << QString();
    QTest::newRow("settings file") << QByteArray("journal=/srv/класс/журнал.csv\n") << QString()
                                   << "/srv/класс/журнал.csv";
    QTest::newRow("command line wins") << QByteArray("journal=/srv/a.csv\n") << "/home/t/b.csv"
                                       << "/home/t/b.csv";
    QTest::newRow("command line alone") << QByteArray() << "/home/t/b.csv" << "/home/t/b.csv";
    QTest::newRow("other keys only") << QByteArray("[General]\nzoom=2\n") << QString() << QString();
}

void JournalTest::whereTheJournalIs()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, commandLine);
    QFETCH(QString, expected);
#ifdef Q_OS_WIN
    // The settings are in HKEY_LOCAL_MACHINE: changed only in a Wine prefix,
    // never on a Windows computer's own registry.
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        QSKIP("this test changes the computer's registry only under Wine");
#endif
    const auto noSettings = qScopeGuard([] { writeSystemSettings(QByteArray()); });
    QVERIFY(writeSystemSettings(settings));
    QCOMPARE(JournalSession::configuredPath(commandLine), expected);
}

void JournalTest::wholeLine()
{
    QCOMPARE(journalHeader(),
             QByteArray("\xEF\xBB\xBF" "Дата и время;Компьютер;\"Фамилия, имя\";Класс;Буква класса;"
                        "Тест;Баллы;Отметка;Подробности;Часовой пояс\r\n"));
    QCOMPARE(journalLine(sampleRecord()),
             QByteArray("2026-09-01T08:30:05;class-pc-07;Иванов Иван;10;б;1;6;4;"
                        "В1=1 В2=1 В3=0 В4=1 В5=1 В6=1 В7=1;UTC+03:00\r\n"));
    ResultRecord negative = sampleRecord();
    negative.test = 2;
    negative.score = -2; // a number, not a formula: written as it is
    negative.when = QDateTime(QDate(2026, 1, 5), QTime(14, 0), QTimeZone(-(4 * 3600 + 1800)));
    negative.details = {{QStringLiteral("процессор"), false}};
    QCOMPARE(journalLine(negative),
             QByteArray("2026-01-05T14:00:00;class-pc-07;Иванов Иван;10;б;2;-2;4;"
                        "процессор=0;UTC-04:30\r\n"));
}

void JournalTest::textFields_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the field as it stands in the line

    QTest::newRow("plain") << "Петров Пётр" << "Петров Пётр";
    QTest::newRow("separator") << "Петров; Пётр" << "\"Петров; Пётр\"";
    QTest::newRow("comma") << "Петров, Иван" << "\"Петров, Иван\"";
    QTest::newRow("tab") << "Петров\tИван" << "\"Петров\tИван\"";
    QTest::newRow("quotes") << "Пётр \"Петя\"" << "\"Пётр \"\"Петя\"\"\"";
    QTest::newRow("line feed") << "Петров\nПётр" << "\"Петров\nПётр\"";
    QTest::newRow("CR LF") << "Петров\r\nПётр" << "\"Петров\r\nПётр\"";
    QTest::newRow("formula =") << "=1+1" << "'=1+1";
    QTest::newRow("formula +") << "+79001234567" << "'+79001234567";
    QTest::newRow("formula -") << "-Петров" << "'-Петров";
    QTest::newRow("formula @") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab first") << "\tПетров" << "\"'\tПетров\"";
    QTest::newRow("CR first") << "\rПетров" << "\"'\rПетров\"";
    QTest::newRow("apostrophe first") << "'Петров" << "''Петров";
    QTest::newRow("formula and separator") << "=HYPERLINK(\"x\";\"y\")"
                                            << "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"";
    QTest::newRow("formula after a comma") << "x,=1+1,y" << "\"x,'=1+1,y\"";
    QTest::newRow("formula after a semicolon") << "x;+1" << "\"x;'+1\"";
    QTest::newRow("formula after a tab") << "Сидорова\t=2+2" << "\"Сидорова\t'=2+2\"";
    QTest::newRow("every piece") << "=a,@b;-c\t+d" << "\"'=a,'@b;'-c\t'+d\"";
    QTest::newRow("apostrophe after a comma") << "a,'b" << "\"a,''b\"";
    QTest::newRow("tab after a comma") << "a,\tb" << "\"a,'\tb\"";
    QTest::newRow("formula after a space") << "Петров =1" << "Петров =1";
    QTest::newRow("only blanks") << "   " << "   ";
    QTest::newRow("inner formula sign") << "Петров=Пётр" << "Петров=Пётр";
}

// Each typed text stays one field, never turns into a formula, and reads back
// exactly as typed.
void JournalTest::textFields()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QCOMPARE(csvField(typed), written);

    ResultRecord r = sampleRecord(typed);
    r.classLetter = typed;
    const QByteArray line = journalLine(r);
    QVERIFY(line.contains(";" + written.toUtf8() + ";10;"));
    const QList<CsvRow> rows = splitCsv(QString::fromUtf8(line));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.front().fields.size(), journalColumns().size());

    const JournalContents read = parseJournal(journalHeader() + line, journalTests());
    QCOMPARE(read.malformed, 0);
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.records.front().pupil, typed);
    QCOMPARE(read.records.front().classLetter, typed);
    QCOMPARE(read.records.front().details, r.details);
}

// Every text of up to four characters from those that matter: no piece a
// spreadsheet may cut out of the guarded text begins like a formula, and the
// reader takes back exactly what the guard put in.
void JournalTest::everyPieceGuarded()
{
    const QString alphabet = QStringLiteral(",;\t'=-\rя");
    const QString cuts = QStringLiteral(",;\t");
    const QString formulaStarts = QStringLiteral("=+-@\t\r");
    QStringList texts{QString()};
    for (int length = 1; length <= 4; ++length) {
        QStringList longer;
        for (const QString &text : texts)
            for (const QChar c : alphabet)
                longer << text + c;
        for (const QString &text : longer) {
            const QString guarded = guardText(text);
            QCOMPARE(unguardText(guarded), text);
            for (qsizetype i = 0; i < guarded.size(); ++i) {
                const bool pieceStarts = i == 0 || cuts.contains(guarded.at(i - 1));
                QVERIFY2(!pieceStarts || !formulaStarts.contains(guarded.at(i)),
                         qPrintable(QString(guarded).replace(QLatin1Char('\t'), QLatin1String("<TAB>"))));
            }
        }
        texts = longer;
    }
}

void JournalTest::hugeName()
{
    QString name;
    for (int i = 0; i < 100000; ++i)
        name += QChar(u"Ая;\"\n="[i % 6]);
    name.prepend(QLatin1Char('='));
    const JournalContents read = parseJournal(journalHeader() + journalLine(sampleRecord(name)), journalTests());
    QCOMPARE(read.malformed, 0);
    QCOMPARE(read.records.size(), 1);
    QCOMPARE(read.records.front().pupil.size(), name.size());
    QVERIFY(read.records.front().pupil == name);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    QCOMPARE(appendToJournal(path, journalLine(sampleRecord(name))), QString());
    QVERIFY(parseJournal(readAll(path), journalTests()).records.value(0).pupil == name);
}

void JournalTest::headerOnlyOnCreation()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    const QByteArray first = journalLine(sampleRecord(QStringLiteral("Первый")));
    const QByteArray second = journalLine(sampleRecord(QStringLiteral("Второй")));
    QCOMPARE(appendToJournal(path, first), QString());
    QCOMPARE(appendToJournal(path, second), QString());
    // Opening without a record (the check at start-up) adds nothing either.
    QCOMPARE(appendToJournal(path, QByteArray()), QString());
    const QByteArray expected = journalHeader() + first + second;
    QCOMPARE(readAll(path), expected);
    QVERIFY(journalHeader().startsWith("\xEF\xBB\xBF" "Дата и время;"));
    QCOMPARE(journalHeader().count("\xEF\xBB\xBF"), 1);

    // An empty file left by someone else gets the header too.
    const QString empty = dir.filePath(QStringLiteral("empty.csv"));
    QFile touch(empty);
    QVERIFY(touch.open(QIODevice::WriteOnly));
    touch.close();
    QCOMPARE(appendToJournal(empty, first), QString());
    QCOMPARE(readAll(empty), journalHeader() + first);
}

void JournalTest::savedBy_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("zone"); // the file keeps its time zone column
    QTest::addColumn<QDateTime>("firstWhen");
    QTest::addColumn<QDateTime>("lastWhen");

    const QChar semicolon = QLatin1Char(';');
    const QChar tab = QLatin1Char('\t');
    // As the cell shows the moment: minutes, in the zone of its column.
    const QDateTime shown16 = QDateTime(QDate(2026, 12, 13), QTime(16, 7), QTimeZone(3 * 3600));
    const QDateTime shown9 = QDateTime(QDate(2026, 12, 14), QTime(9, 5), QTimeZone(3 * 3600));
    // The zone column deleted: the computer's local time.
    const QDateTime local16 = QDateTime(QDate(2026, 12, 13), QTime(16, 7));
    const QDateTime local9 = QDateTime(QDate(2026, 12, 14), QTime(9, 5));
    // Excel on a Russian Windows, each text format of its "Save as".
    QTest::newRow("Excel, CSV (Windows-1251)") << "excel-1251.csv" << TextEncoding::Windows1251
                                               << semicolon << true << shown16 << shown9;
    QTest::newRow("Excel, CSV, computer, score and zone deleted")
        << "excel-1251-columns.csv" << TextEncoding::Windows1251 << semicolon << false << local16
        << local9;
    QTest::newRow("Excel, CSV UTF-8, zone deleted") << "excel-utf8.csv" << TextEncoding::Utf8
                                                    << semicolon << false << local16 << local9;
    QTest::newRow("Excel, tab-separated text, computer and zone deleted")
        << "excel-tab-1251.txt" << TextEncoding::Windows1251 << tab << false << local16 << local9;
    QTest::newRow("Excel, CSV (MS-DOS)") << "excel-dos-866.csv" << TextEncoding::Cp866 << semicolon
                                         << true << shown16 << shown9;
    QTest::newRow("Excel, Unicode text") << "excel-unicode.txt" << TextEncoding::Utf16LE << tab << true
                                         << shown16 << shown9;
    // The program's own journal opened in Notepad and saved in UTF-16.
    QTest::newRow("Notepad, UTF-16 LE")
        << "notepad-utf16le.csv" << TextEncoding::Utf16LE << semicolon << true
        << QDateTime(QDate(2026, 12, 13), QTime(16, 7, 31), QTimeZone(3 * 3600))
        << QDateTime(QDate(2026, 12, 14), QTime(9, 5, 10), QTimeZone(3 * 3600));
    QTest::newRow("Notepad, UTF-16 BE")
        << "notepad-utf16be.csv" << TextEncoding::Utf16BE << semicolon << true
        << QDateTime(QDate(2026, 12, 13), QTime(16, 7, 31), QTimeZone(3 * 3600))
        << QDateTime(QDate(2026, 12, 14), QTime(9, 5, 10), QTimeZone(3 * 3600));
}

// The journal as a teacher saves it from Excel or Notepad, perhaps without
// the columns she had no use for. The pupils go on appending to it: their
// lines are in the file's own encoding, separator, line ends and columns, and
// the report reads every record.
void JournalTest::savedBy()
{
    QFETCH(QString, fixture);
    QFETCH(TextEncoding, encoding);
    QFETCH(QChar, separator);
    QFETCH(bool, zone);
    QFETCH(QDateTime, firstWhen);
    QFETCH(QDateTime, lastWhen);
    QTemporaryDir dir;
    const QString path = dir.filePath(fixture);
    QVERIFY(QFile::copy(QStringLiteral(JOURNAL_FIXTURES "/") + fixture, path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray saved = readAll(path);
    const QStringList names{QStringLiteral("Ёлкина Юлия"), QStringLiteral("x,=1+1;y \"z\"")};
    for (const QString &name : names)
        QCOMPARE(appendToJournal(path, journalLine(sampleRecord(name))), QString());

    const QByteArray data = readAll(path);
    QVERIFY(data.startsWith(saved));
    const QStringList pupils = QStringList{QStringLiteral("Петров, Иван"),
                                           QStringLiteral("Иванов; Пётр \"Петя\""),
                                           QStringLiteral("Ёлкина Юлия"), QStringLiteral("Щукин Эдуард")}
        + names;
    const JournalContents read = parseJournal(data, journalTests());
    QVERIFY2(read.unread.isEmpty(), qPrintable(QStringLiteral("line %1, %2: %3")
                                                  .arg(read.unread.value(0).line)
                                                  .arg(read.unread.value(0).reason,
                                                       read.unread.value(0).start)));
    QStringList readPupils;
    for (const ResultRecord &r : read.records)
        readPupils << r.pupil;
    QCOMPARE(readPupils, pupils);
    QCOMPARE(read.records.front().when, firstWhen);
    QCOMPARE(read.records.at(3).when, lastWhen);
    // The program's moment, written in the file's columns: with its zone, or
    // as the local time it was on that computer.
    const QDateTime appended = read.records.back().when;
    QCOMPARE(appended.date(), sampleRecord().when.date());
    QCOMPARE(appended.time(), sampleRecord().when.time());
    QCOMPARE(appended.toString(Qt::ISODate).endsWith(QLatin1String("+03:00")), zone);
    QCOMPARE(read.records.back().details, sampleRecord().details);

    // The lines added: in the file's encoding (no second byte-order mark),
    // each as many fields as its header, CR LF at the end of each.
    CsvDialect dialect;
    QStringList columns;
    QVERIFY(journalDialect(saved, &dialect, &columns));
    QCOMPARE(dialect.encoding, encoding);
    QCOMPARE(dialect.separator, separator);
    const QByteArray addedBytes = data.mid(saved.size());
    const QString added = decodeCsvText(addedBytes, encoding);
    QCOMPARE(encodeCsvText(added, encoding), addedBytes);
    QVERIFY(!added.contains(QChar(0xFEFF)));
    const QList<CsvRow> rows = splitCsv(added, separator);
    QCOMPARE(rows.size(), names.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).fields.size(), columns.size());
        QCOMPARE(unguardText(rows.at(i).fields.at(columns.indexOf(QStringLiteral("Фамилия, имя")))),
                 names.at(i));
    }
    QCOMPARE(added.count(QStringLiteral("\r\n")), 2);
    QVERIFY(added.endsWith(QStringLiteral("\r\n")));

    // The report the teacher opens: every record read, none listed as unread.
    JournalReport report;
    const QString page = dir.filePath(QStringLiteral("report.html"));
    QCOMPARE(writeReport(path, page, journalTests(), &report), QString());
    QCOMPARE(report.records, int(pupils.size()));
    QCOMPARE(report.malformed, 0);
    const QString html = QString::fromUtf8(readAll(page));
    QVERIFY(!html.contains(QStringLiteral("Непрочитанные строки")));
    for (const QString &pupil : pupils)
        QVERIFY2(html.contains(pupil.toHtmlEscaped()), qPrintable(pupil));
}

void JournalTest::unusableJournal_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing folder" << "папка не найдена";
    QTest::newRow("read-only file") << "read-only" << "нет права на запись";
    QTest::newRow("a folder, not a file") << "directory" << "это папка, а не файл";
    // The setting names another file: nothing is written into it.
    QTest::newRow("not a journal") << "other file"
                                   << "первая строка файла — не заголовок журнала результатов";
#ifdef Q_OS_UNIX
    // Only Unix has a device that fails every write as a full disk does.
    QTest::newRow("full disk") << "full" << "диск заполнен";
#endif
}

// While the journal cannot be written the pupil goes on, the records wait in
// memory and the teacher is told once what is wrong and where; when the
// problem is mended, the next result writes every one of them, in order.
void JournalTest::unusableJournal()
{
    QFETCH(QString, problem);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("journal.csv"));
    std::function<void()> mend;
    bool immutable = false;
    const auto unlock = qScopeGuard([&] {
        if (immutable)
            setImmutable(path, false);
    });
    if (problem == QLatin1String("missing folder")) {
        path = dir.filePath(QStringLiteral("share/journal.csv"));
        mend = [&] { QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("share"))); };
    } else if (problem == QLatin1String("read-only")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Root writes whatever the permissions say (and so does Wine run by
        // root, whatever Windows' read-only mark says); an immutable file
        // stops it too.
        if (QFile probe(path); probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            probe.close();
            immutable = setImmutable(path, true);
            if (!immutable)
                QSKIP("this user may write a read-only file (root, or Wine run by root), and this "
                      "file system has no immutable files");
        }
        mend = [path, &immutable] {
            if (immutable)
                QVERIFY(setImmutable(path, false));
            immutable = false;
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        };
    } else if (problem == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("journal.csv")));
        mend = [&] { QVERIFY(QDir(path).removeRecursively()); };
    } else if (problem == QLatin1String("other file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Фамилия;Оценка\r\nИванов;5\r\n");
        file.close();
        // The setting is mended to name an empty file.
        mend = [&] {
            QFile journalFile(path);
            QVERIFY(journalFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        };
    } else {
        // Every write to /dev/full fails as on a full disk.
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
        mend = [&] { QVERIFY(QFile::remove(path)); };
    }

    FakeDesktop desktop;
    JournalSession journal;
    journal.setPath(path);

    journal.check();
    QTRY_COMPARE(desktop.boxes.size(), 1);
    const QString prompt = desktop.boxes.front().prompt;
    QVERIFY2(prompt.startsWith(QStringLiteral("Журнал результатов недоступен: ") + reason), qPrintable(prompt));
    QVERIFY2(prompt.contains(path), qPrintable(prompt));
    QVERIFY(desktop.boxes.front().kind == toolkit::kWarningBox);

    journal.record(sampleRecord(QStringLiteral("Первый")));
    journal.record(sampleRecord(QStringLiteral("Второй")));
    QTest::qWait(200);
    QCOMPARE(journal.pending(), 2);
    QCOMPARE(desktop.boxes.size(), 1); // told once, not at every result

    mend();
    if (QTest::currentTestFailed())
        return;
    journal.record(sampleRecord(QStringLiteral("Третий")));
    QTRY_COMPARE(journal.pending(), 0);
    const JournalContents read = parseJournal(readAll(path), journalTests());
    QCOMPARE(read.malformed, 0);
    QStringList names;
    for (const ResultRecord &r : read.records)
        names << r.pupil;
    QCOMPARE(names, (QStringList{"Первый", "Второй", "Третий"}));
    QCOMPARE(journal.finish(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(desktop.boxes.size(), 1);
}

// Records that never reach the journal are not lost silently: the end of the
// run says how many.
void JournalTest::lostAtExitIsReported()
{
    QTemporaryDir dir;
    FakeDesktop desktop;
    JournalSession journal;
    journal.setPath(dir.filePath(QStringLiteral("gone/journal.csv")));
    journal.record(sampleRecord());
    journal.record(sampleRecord());
    QTRY_COMPARE(desktop.boxes.size(), 1);
    QCOMPARE(journal.finish(), 2);
    QCOMPARE(desktop.boxes.size(), 2);
    QVERIFY2(desktop.boxes.back().prompt.contains(QStringLiteral("Не записано результатов: 2")),
             qPrintable(desktop.boxes.back().prompt));
}

QTEST_MAIN(JournalTest)
#include "test_journal.moc"
