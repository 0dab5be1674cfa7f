// The journal as a spreadsheet writes it back: read in each separator,
// encoding, line end and date form, and appended to in the file's own.

#include "app/journal.h"
#include "app/report.h"
#include "app/windows1251.h"
#include "support/logicsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

const QString kHeaderText = QStringLiteral(
    "Дата и время;Компьютер;Фамилия, имя;Класс;Буква класса;Тест;Баллы;Отметка;Подробности;"
    "Часовой пояс");
const QString kTest1 = QStringLiteral("В1=1 В2=1 В3=0 В4=1 В5=1 В6=1 В7=1");

// A journal's text with ';' replaced by separator (the names below hold none),
// the header's comma-holding column quoted as every spreadsheet quotes it.
QString inSeparator(QString text, QChar separator)
{
    text.replace(QLatin1Char(';'), separator);
    return text.replace(QStringLiteral("Фамилия, имя"), QStringLiteral("\"Фамилия, имя\""));
}

QString recordText(const QString &when, const QString &pupil, const QString &details = kTest1)
{
    return when + QStringLiteral(";pc;") + pupil + QStringLiteral(";10;б;1;6;4;") + details
        + QStringLiteral(";UTC+03:00");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class JournalDialectTest : public QObject {
    Q_OBJECT
private slots:
    void codePage_data();
    void codePage();
    void reading_data();
    void reading();
    void unreadLines_data();
    void unreadLines();
    void appending_data();
    void appending();
    void notAJournal();
    void onlyWhatTheReportNeeds();
    void approximatedInReport();
    void devicesByShownName();
};

void JournalDialectTest::codePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("approximated");
    QTest::newRow("ASCII") << "pc-07 x=1" << QByteArray("pc-07 x=1") << false;
    QTest::newRow("А..я") << "Аажя" << QByteArray("\xC0\xE0\xE6\xFF") << false;
    QTest::newRow("Ё, ё, №, euro") << "Ёё№€" << QByteArray("\xA8\xB8\xB9\x88") << false;
    QTest::newRow("Ukrainian") << "Іїєґ" << QByteArray("\xB2\xBF\xBA\xB4") << false;
    QTest::newRow("accents dropped") << "Éléonore" << QByteArray("Eleonore") << true;
    QTest::newRow("Kazakh letters") << "Әлия Нұрланова" << toWindows1251(QStringLiteral("Алия Нурланова"))
                                    << true;
    QTest::newRow("neither") << "漢" << QByteArray("?") << true;
}

// Windows-1251 both ways, with the nearest letters for those it lacks.
void JournalDialectTest::codePage()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, approximated);
    bool changed = !approximated;
    QCOMPARE(toWindows1251(text, &changed), bytes);
    QCOMPARE(changed, approximated);
    if (!approximated)
        QCOMPARE(fromWindows1251(bytes), text);
}

void JournalDialectTest::reading_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("pupils");
    QTest::addColumn<QDateTime>("firstWhen");

    const QDateTime at1607 = QDateTime(QDate(2026, 12, 13), QTime(16, 7, 31), QTimeZone(3 * 3600));
    const QString records = recordText(QStringLiteral("2026-12-13T16:07:31"), QStringLiteral("Ёлкина Юлия"))
        + QStringLiteral("\n")
        + recordText(QStringLiteral("2026-12-13T16:08:00"), QStringLiteral("\"Петров, Иван\""))
        + QStringLiteral("\n");
    const QStringList both{QStringLiteral("Ёлкина Юлия"), QStringLiteral("Петров, Иван")};
    const QString journal = kHeaderText + QStringLiteral("\n") + records;
    for (const QChar separator : csvSeparators()) {
        const QString text = inSeparator(journal, separator);
        const QByteArray tag = separator == QLatin1Char('\t') ? "tab" : QByteArray(1, char(separator.unicode()));
        QTest::newRow((tag + ", LF, no mark").constData()) << text.toUtf8() << both << at1607;
        QString crlf = text;
        QTest::newRow((tag + ", CRLF, mark").constData())
            << "\xEF\xBB\xBF" + crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8() << both
            << at1607;
        QTest::newRow((tag + ", Windows-1251").constData()) << toWindows1251(text) << both << at1607;
    }
    QTest::newRow("numbers quoted")
        << (kHeaderText + QStringLiteral("\r\n2026-12-13T16:07:31;pc;Ёлкина Юлия;\"10\";б;\"1\";\"6\";\"4\";")
            + kTest1 + QStringLiteral(";UTC+03:00\r\n")).toUtf8()
        << QStringList{QStringLiteral("Ёлкина Юлия")} << at1607;
    const struct {
        const char *tag;
        const char *when;
        QTime time;
    } dates[] = {
        {"date with a space", "2026-12-13 16:07:31", QTime(16, 7, 31)},
        {"Russian date", "13.12.2026 16:07:31", QTime(16, 7, 31)},
        {"Russian date, no seconds", "13.12.2026 16:07", QTime(16, 7)},
        {"Russian date, one-digit hour", "13.12.2026 9:07", QTime(9, 7)},
    };
    for (const auto &date : dates)
        QTest::newRow(date.tag)
            << (kHeaderText + QStringLiteral("\r\n")
                + recordText(QString::fromLatin1(date.when), QStringLiteral("Ёлкина Юлия")) + QStringLiteral("\r\n"))
                   .toUtf8()
            << QStringList{QStringLiteral("Ёлкина Юлия")}
            << QDateTime(QDate(2026, 12, 13), date.time, QTimeZone(3 * 3600));
    // Saved back by a spreadsheet with commas, then appended to by a program
    // that wrote its own ';' lines (and the other way round).
    const QString calc = inSeparator(journal, QLatin1Char(','));
    QTest::newRow("commas, then ';' appended")
        << (calc + recordText(QStringLiteral("2026-12-14T09:00:00"), QStringLiteral("\"Сидоров; Иван\""))
            + QStringLiteral("\r\n")).toUtf8()
        << both + QStringList{QStringLiteral("Сидоров; Иван")} << at1607;
    QTest::newRow("';', then tabs appended")
        << (journal + inSeparator(recordText(QStringLiteral("2026-12-14T09:00:00"),
                                             QStringLiteral("Сидоров, Иван")), QLatin1Char('\t'))
            + QStringLiteral("\n")).toUtf8()
        << both + QStringList{QStringLiteral("Сидоров, Иван")} << at1607;
    QTest::newRow("Windows-1251, then UTF-8 appended")
        << toWindows1251(journal)
               + (recordText(QStringLiteral("2026-12-14T09:00:00"), QStringLiteral("Щукин Эдуард"))
                  + QStringLiteral("\r\n")).toUtf8()
        << both + QStringList{QStringLiteral("Щукин Эдуард")} << at1607;
    QTest::newRow("blank cells up to the widest row")
        << (inSeparator(kHeaderText, QLatin1Char(',')) + QStringLiteral(",,\n")
            + inSeparator(records, QLatin1Char(',')).replace(QLatin1String("\n"), QLatin1String(",,\n"))
            + QStringLiteral(",,,,,,,,,,,\n"))
               .toUtf8()
        << both << at1607;
}

// Every record reads whole, with the names as typed and its moment.
void JournalDialectTest::reading()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, pupils);
    QFETCH(QDateTime, firstWhen);
    const JournalContents contents = parseJournal(data, journalTests());
    QStringList read;
    for (const ResultRecord &r : contents.records)
        read << r.pupil;
    QVERIFY2(contents.unread.isEmpty(), qPrintable(contents.unread.value(0).reason + QStringLiteral(": ")
                                                  + contents.unread.value(0).start));
    QCOMPARE(contents.malformed, 0);
    QCOMPARE(read, pupils);
    QCOMPARE(contents.records.front().when, firstWhen);
    QCOMPARE(contents.records.front().when.offsetFromUtc(), 3 * 3600);
    QCOMPARE(contents.records.front().details.size(), 7);
}

void JournalDialectTest::unreadLines_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("start");

    const QString good = recordText(QStringLiteral("2026-12-13T16:07:31"), QStringLiteral("Ёлкина Юлия"));
    const auto journal = [&](const QString &bad) {
        return (kHeaderText + QStringLiteral("\r\n") + good + QStringLiteral("\r\n")
                + recordText(QStringLiteral("2026-12-13T16:07:31"), QStringLiteral("\"Многострочное\nимя\""))
                + QStringLiteral("\r\n") + bad
                + QStringLiteral("\r\n") + good + QStringLiteral("\r\n"))
            .toUtf8();
    };
    // The bad line is line 5: after the header, a record and a record of two lines.
    QTest::newRow("date") << journal(recordText(QStringLiteral("вчера"), QStringLiteral("Ли Ян"))) << 5
                          << "дата и время не читаются" << "вчера;pc;Ли Ян;10;б;1;6;4;В1=1 В2=1 В3=0 В4=1 В5=1 В6=1 В7=1…";
    QTest::newRow("details")
        << journal(recordText(QStringLiteral("2026-12-13T16:07:31"), QStringLiteral("Ли Ян"), QStringLiteral("В1=да")))
        << 5 << "подробности не читаются" << "2026-12-13T16:07:31;pc;Ли Ян;10;б;1;6;4;В1=да;UTC+03:00";
    QTest::newRow("too few fields") << journal(QStringLiteral("2026-12-13T16:07:31;pc;Ли Ян")) << 5
                                    << "полей 3, а в заголовке 10" << "2026-12-13T16:07:31;pc;Ли Ян";
    QTest::newRow("markup and control characters")
        << journal(QStringLiteral("<b>\x01</b>")) << 5 << "полей 1, а в заголовке 10" << "<b>·</b>";
    QTest::newRow("cut short in quotes")
        << (kHeaderText + QStringLiteral("\r\n") + good + QStringLiteral("\r\n2026-12-13T16:07:31;pc;\"Петро"))
               .toUtf8()
        << 3 << "строка оборвана: кавычки не закрыты" << "2026-12-13T16:07:31;pc;\"Петро";
}

// Each line not read is listed with its number, the reason and its start; the
// report shows them, escaped, below the tables.
void JournalDialectTest::unreadLines()
{
    QFETCH(QByteArray, data);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QFETCH(QString, start);
    const JournalContents contents = parseJournal(data, journalTests());
    QCOMPARE(contents.malformed, 1);
    QCOMPARE(contents.unread.size(), 1);
    const UnreadLine &unread = contents.unread.front();
    QCOMPARE(unread.line, line);
    QCOMPARE(unread.reason, reason);
    QCOMPARE(unread.start, start);

    const QString html = reportHtml(summariseJournal(contents, journalTests()), journalTests(),
                                    QStringLiteral("j.csv"), QDateTime::currentDateTime());
    const qsizetype table = html.indexOf(QStringLiteral("<h2>Непрочитанные строки журнала</h2>"));
    QVERIFY(table > html.lastIndexOf(QStringLiteral("<h2>Класс ")));
    QVERIFY(html.indexOf(QStringLiteral("<td>%1</td><td class=\"name\">%2</td><td class=\"name\"><code>%3</code></td>")
                             .arg(line)
                             .arg(reason.toHtmlEscaped(), start.toHtmlEscaped()),
                         table)
            > table);
    QVERIFY(!html.contains(QStringLiteral("<b>·")));
}

void JournalDialectTest::appending_data()
{
    QTest::addColumn<QByteArray>("file");     // what the file holds
    QTest::addColumn<QString>("pupil");
    QTest::addColumn<QByteArray>("appended"); // what the program adds to it

    const QByteArray own = journalHeader();
    const QString line = QStringLiteral("2026-09-01T08:30:05;class-pc-07;%1;10;б;1;6;4;"
                                        "В1=1 В2=1 В3=0 В4=1 В5=1 В6=1 В7=1;UTC+03:00");
    const QString name = QStringLiteral("Петров, Иван");
    QTest::newRow("new file") << QByteArray() << name << own + journalLine(sampleRecord(name));
    QTest::newRow("the program's own") << own << name << journalLine(sampleRecord(name));
    for (const QChar separator : csvSeparators()) {
        const QByteArray tag = separator == QLatin1Char('\t') ? "tab" : QByteArray(1, char(separator.unicode()));
        const QString header = inSeparator(kHeaderText, separator);
        const QString record = inSeparator(line, separator).arg(QStringLiteral("\"Петров, Иван\""));
        QTest::newRow((tag + ", LF, no mark").constData())
            << (header + QStringLiteral("\n")).toUtf8() << name << (record + QStringLiteral("\n")).toUtf8();
        QTest::newRow((tag + ", CRLF, Windows-1251").constData())
            << toWindows1251(header + QStringLiteral("\r\n")) << name
            << toWindows1251(record + QStringLiteral("\r\n"));
    }
    QTest::newRow("Windows-1251, a name it cannot hold")
        << toWindows1251(kHeaderText + QStringLiteral("\r\n")) << QStringLiteral("Әлия Нұрланова")
        << toWindows1251(QStringLiteral("2026-09-01T08:30:05;class-pc-07;Алия Нурланова;10;б;1;6;4;"
                                        "В1=1 В2=1 В3=0 В4=1 В5=1 В6=1 В7=1 (буквы заменены близкими);"
                                        "UTC+03:00\r\n"));
    QTest::newRow("MS-DOS code page, a name it cannot hold")
        << encodeCsvText(kHeaderText + QStringLiteral("\r\n"), TextEncoding::Cp866) << QStringLiteral("Әлия Нұрланова")
        << encodeCsvText(QStringLiteral("2026-09-01T08:30:05;class-pc-07;Алия Нурланова;10;б;1;6;4;"
                                        "В1=1 В2=1 В3=0 В4=1 В5=1 В6=1 В7=1 (буквы заменены близкими);"
                                        "UTC+03:00\r\n"),
                         TextEncoding::Cp866);
    QTest::newRow("last line not ended")
        << (kHeaderText + QStringLiteral("\n") + line.arg(QStringLiteral("Ли Ян"))).toUtf8() << QStringLiteral("Ян Ли")
        << (QStringLiteral("\n") + line.arg(QStringLiteral("Ян Ли")) + QStringLiteral("\n")).toUtf8();
    QTest::newRow("columns moved, one of the teacher's own")
        << QByteArray("Фамилия, имя;Отметка;Комментарий;Дата и время;Компьютер;Класс;Буква класса;Тест;"
                      "Баллы;Подробности;Часовой пояс\r\n")
        << name
        << QByteArray("\"Петров, Иван\";4;;2026-09-01T08:30:05;class-pc-07;10;б;1;6;"
                      "В1=1 В2=1 В3=0 В4=1 В5=1 В6=1 В7=1;UTC+03:00\r\n");
    QTest::newRow("blank, with the mark")
        << QByteArray("\xEF\xBB\xBF") << name << own.mid(3) + journalLine(sampleRecord(name));
    // Notepad's "UTF-16 LE" of an empty file: the mark alone.
    QTest::newRow("blank, UTF-16 LE")
        << QByteArray("\xFF\xFE") << name
        << encodeCsvText(QString::fromUtf8(own.mid(3) + journalLine(sampleRecord(name))),
                         TextEncoding::Utf16LE);
}

// The lines appended are in the file's own dialect and columns, and the file
// reads whole afterwards.
void JournalDialectTest::appending()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, pupil);
    QFETCH(QByteArray, appended);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    QVERIFY(writeFile(path, file));
    QCOMPARE(appendToJournal(path, journalLine(sampleRecord(pupil))), QString());
    const QByteArray data = readAll(path);
    QVERIFY(data.startsWith(file));
    QCOMPARE(data.mid(file.size()), appended);
    const JournalContents read = parseJournal(data, journalTests());
    QCOMPARE(read.malformed, 0);
    QVERIFY(!read.records.isEmpty());
    QCOMPARE(read.records.back().when, sampleRecord(pupil).when);
    QCOMPARE(read.records.back().details, sampleRecord(pupil).details);
}

// A file that does not begin with a journal's header is left as it is; the
// teacher's message says why, and the session keeps the results.
void JournalDialectTest::notAJournal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marks.csv"));
    const QByteArray marks("Фамилия;Оценка\r\nИванов;5\r\n");
    QVERIFY(writeFile(path, marks));
    const QString error = appendToJournal(path, journalLine(sampleRecord(QStringLiteral("Ли Ян"))));
    QVERIFY2(error.contains(QStringLiteral("не заголовок журнала результатов")), qPrintable(error));
    QCOMPARE(appendToJournal(path, QByteArray()), error); // the check at start-up
    QCOMPARE(readAll(path), marks);
}

// The teacher kept only the columns the report shows: the records read, in
// the file's order, and what the program appends has those columns alone.
void JournalDialectTest::onlyWhatTheReportNeeds()
{
    const QString header = QStringLiteral("Фамилия, имя\tКласс\tБуква класса\tТест\tОтметка\tПодробности\r\n");
    const QString first = QStringLiteral("Ли Ян\t10\tб\t1\t3\t") + kTest1 + QStringLiteral("\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.txt"));
    QVERIFY(writeFile(path, toWindows1251(header + first)));
    ResultRecord later = sampleRecord(QStringLiteral("Ли Ян"));
    later.mark = 5;
    QCOMPARE(appendToJournal(path, journalLine(later)), QString());
    const QByteArray data = readAll(path);
    QCOMPARE(data, toWindows1251(header + first + QStringLiteral("Ли Ян\t10\tб\t1\t5\t") + kTest1
                                 + QStringLiteral("\r\n")));
    const JournalContents read = parseJournal(data, journalTests());
    QCOMPARE(read.malformed, 0);
    QCOMPARE(read.records.size(), 2);
    const JournalReport report = summariseJournal(read, journalTests());
    QCOMPARE(report.classes.size(), 1);
    const PupilSummary &pupil = report.classes.front().pupils.front();
    QCOMPARE(pupil.tests[0].attempts, 2);
    QCOMPARE(pupil.tests[0].latest, 5);
}

// A name written with the nearest letters is named in the report.
void JournalDialectTest::approximatedInReport()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    QVERIFY(writeFile(path, toWindows1251(kHeaderText + QStringLiteral("\r\n"))));
    QCOMPARE(appendToJournal(path, journalLine(sampleRecord(QStringLiteral("Әлия Нұрланова")))), QString());
    QCOMPARE(appendToJournal(path, journalLine(sampleRecord(QStringLiteral("Ёлкина Юлия")))), QString());
    const JournalContents read = parseJournal(readAll(path), journalTests());
    QCOMPARE(read.records.size(), 2);
    QVERIFY(read.records.at(0).approximated);
    QVERIFY(!read.records.at(1).approximated);
    QCOMPARE(read.records.at(0).pupil, QStringLiteral("Алия Нурланова"));
    const JournalReport report = summariseJournal(read, journalTests());
    QCOMPARE(report.approximated.size(), 1);
    const QString html = reportHtml(report, journalTests(), QStringLiteral("j.csv"), QDateTime::currentDateTime());
    QVERIFY(html.contains(QStringLiteral("<li>Класс 10б: Алия Нурланова</li>")));
}

// Today's records name the devices as the board shows them, earlier ones by
// their controls: in the report both count as one device.
void JournalDialectTest::devicesByShownName()
{
    QList<ResultDetail> details;
    QVERIFY(parseDetails(QStringLiteral("Жёсткий диск=1 Blu-ray диск=0 Модем=1"), &details));
    QCOMPARE(details, (QList<ResultDetail>{{QStringLiteral("Жёсткий диск"), true},
                                           {QStringLiteral("Blu-ray диск"), false},
                                           {QStringLiteral("Модем"), true}}));
    QVERIFY(!parseDetails(QStringLiteral("Жёсткий диск=да"), &details));
    QVERIFY(!parseDetails(QStringLiteral("=1"), &details));

    const QStringList earlier{"клавиатура", "микрофон", "трекбол", "джойстик", "колонки", "плоттер",
                              "хард", "блюрей", "модем", "сетевуха", "процессор", "оперативка"};
    const QStringList today{"Клавиатура", "Микрофон", "Трекбол", "Джойстик", "Колонки", "Плоттер",
                            "Жёсткий диск", "Blu-ray диск", "Модем", "Сетевая карта", "Процессор",
                            "Оперативная память"};
    JournalContents contents;
    for (const QStringList *names : {&earlier, &today}) {
        ResultRecord r = sampleRecord(names == &earlier ? QStringLiteral("Ли Ян") : QStringLiteral("Ян Ли"));
        r.test = 2;
        r.details.clear();
        for (const QString &name : *names)
            r.details.append({name, name != QStringLiteral("хард")});
        contents.records << r;
    }
    const JournalReport report = summariseJournal(contents, journalTests());
    const QList<ItemShare> &shares = report.classes.front().shares[1];
    QCOMPARE(shares.size(), 12);
    QCOMPARE(shares.front().label, QStringLiteral("Жёсткий диск"));
    QCOMPARE(shares.front().right, 1);
    QCOMPARE(shares.front().pupils, 2);
}

QTEST_MAIN(JournalDialectTest)
#include "test_journaldialect.moc"
