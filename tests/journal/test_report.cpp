// Reading a journal back and the report's figures (the page the program
// writes, in a real browser: test_reportpage).

#include "app/journal.h"
#include "app/report.h"
#include "journal/journallines.h"
#include "support/logicsupport.h"

#include <QTest>
#include <QTimeZone>

namespace {

ResultRecord record(const QString &pupil, const QString &cls, int test, int mark,
                    const QList<bool> &right, int minute)
{
    ResultRecord r;
    r.when = QDateTime(QDate(2026, 9, 1), QTime(9, minute), QTimeZone(3 * 3600));
    r.computer = QStringLiteral("pc");
    r.pupil = pupil;
    r.classNumber = cls.left(cls.size() - 1);
    r.classLetter = cls.right(1);
    r.test = test;
    r.mark = mark;
    for (qsizetype i = 0; i < right.size(); ++i)
        r.details.append({test == 1 ? QStringLiteral("В%1").arg(i + 1) : QStringLiteral("d%1").arg(i),
                          right.at(i)});
    r.score = int(right.count(true));
    return r;
}

QList<bool> bits(const char *pattern)
{
    QList<bool> result;
    for (const char *c = pattern; *c; ++c)
        result << (*c == '1');
    return result;
}

} // namespace

class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void parsing_data();
    void parsing();
    void earlierFormat_data();
    void earlierFormat();
    void figures();
    void testFactsDecide_data();
    void testFactsDecide();
    void namesAreEscaped();
};

void ReportTest::parsing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("pupils");
    QTest::addColumn<int>("malformed");

    const QByteArray good1 = line("Иванов Иван", "7", "а", 1, 5, 4, kTest1);
    const QByteArray good2 = line("Петрова; Анна", "7", "а", 2, 10, 4, kTest2);
    QTest::newRow("good") << kHeader + good1 + good2 << QStringList{"Иванов Иван", "Петрова; Анна"} << 0;
    QTest::newRow("empty file") << QByteArray() << QStringList{} << 0;
    QTest::newRow("header only") << kHeader << QStringList{} << 0;
    QTest::newRow("no header") << good1 << QStringList{"Иванов Иван"} << 0;
    QTest::newRow("blank lines") << kHeader + "\r\n" + good1 + "\n\r\n" << QStringList{"Иванов Иван"} << 0;
    QTest::newRow("LF only") << QByteArray(kHeader + good1).replace("\r\n", "\n")
                             << QStringList{"Иванов Иван"} << 0;
    QTest::newRow("cut short in the details")
        << kHeader + good1 + good2.left(good2.size() - 40) << QStringList{"Иванов Иван"} << 1;
    QTest::newRow("cut short in a quoted name")
        << kHeader + good1 + QByteArray("2026-09-01T08:30:00+03:00;pc;\"Петро") << QStringList{"Иванов Иван"} << 1;
    QTest::newRow("cut short mid-line, next record whole")
        << kHeader + good1.left(30) + "\r\n" + good2 << QStringList{"Петрова; Анна"} << 1;
    QTest::newRow("too few fields") << kHeader + "2026-09-01T08:30:00+03:00;pc;Иван;7\r\n" + good1
                                    << QStringList{"Иванов Иван"} << 1;
    QTest::newRow("hand-edited values")
        << kHeader + line("Не дата", "7", "а", 1, 5, 4, kTest1, "вчера")
               + line("Тест три", "7", "а", 3, 5, 4, kTest1)
               + line("Отметка шесть", "7", "а", 1, 5, 6, kTest1)
               + line("Баллов много", "7", "а", 1, 9, 5, kTest1)
               + line("Подробности", "7", "а", 1, 5, 4, QStringLiteral("В1=да"))
               + line("Мало вопросов", "7", "а", 1, 5, 4, QStringLiteral("В1=1"))
               + line("", "7", "а", 1, 5, 4, kTest1) + good1
        << QStringList{"Иванов Иван"} << 7;
    ResultRecord today = record(QStringLiteral("Сегодня"), QStringLiteral("7а"), 1, 4,
                                bits("1101111"), 0);
    QTest::newRow("today's record, offset unreadable")
        << kHeader + journalLine(today).replace("UTC+03:00", "UTC+3") + good1
        << QStringList{"Иванов Иван"} << 1;
    QTest::newRow("binary garbage") << kHeader + QByteArray("\x00\xff\xfe;;\x01\r\n", 8) + good1
                                    << QStringList{"Иванов Иван"} << 1;

    // A teacher's own column added in the middle and the columns moved about.
    QByteArray moved = "\xEF\xBB\xBFОтметка;Фамилия, имя;Комментарий;Дата и время;Компьютер;Класс;"
                       "Буква класса;Тест;Баллы;Подробности\r\n";
    moved += QStringLiteral("4;Сидоров Сидор;пересдать;2026-09-01T10:00:00+03:00;pc2;8;в;1;5;%1\r\n")
                 .arg(kTest1).toUtf8();
    QTest::newRow("unknown and moved columns") << moved << QStringList{"Сидоров Сидор"} << 0;
    QByteArray noMark = moved;
    noMark.replace("Отметка;", "Оценка;");
    QTest::newRow("a column missing") << noMark << QStringList{} << 1;
    QTest::newRow("two journals joined") << kHeader + good1 + kHeader + good2
                                         << QStringList{"Иванов Иван", "Петрова; Анна"} << 0;
}

// Whole records are read; any line that is not one is counted, never fatal.
void ReportTest::parsing()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, pupils);
    QFETCH(int, malformed);
    const JournalContents contents = parseJournal(data, journalTests());
    QStringList read;
    for (const ResultRecord &r : contents.records)
        read << r.pupil;
    QCOMPARE(read, pupils);
    QCOMPARE(contents.malformed, malformed);
    QCOMPARE(summariseJournal(contents, journalTests()).malformed, malformed);
}

void ReportTest::earlierFormat_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("earlierField"); // the name as the earlier format wrote it
    QTest::addColumn<QString>("earlierName");     // and as it was typed
    QTest::addColumn<QString>("todaysName");
    QTest::addColumn<bool>("earlierFirst");

    // The earlier format quoted only at ';', '"' and line breaks, and guarded
    // only a text's start, with one apostrophe.
    const QByteArray earlierHeader("\xEF\xBB\xBF" "Дата и время;Компьютер;Фамилия, имя;Класс;"
                                   "Буква класса;Тест;Баллы;Отметка;Подробности\r\n");
    QTest::newRow("begun in the earlier format")
        << earlierHeader << QByteArray("a,'b") << "a,'b" << "a,'b" << true;
    QTest::newRow("begun today, a computer not yet updated")
        << kHeader << QByteArray("\"'=x;'y\"") << "=x;'y" << "=x;'y" << false;
    QTest::newRow("no header")
        << QByteArray() << QByteArray("Петров, Иван") << "Петров, Иван" << "Петров, Иван" << true;
}

// A journal holding records of the earlier format and of today's, in either
// order: each reads whole, at its moment, with the name as typed.
void ReportTest::earlierFormat()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, earlierField);
    QFETCH(QString, earlierName);
    QFETCH(QString, todaysName);
    QFETCH(bool, earlierFirst);
    const QByteArray earlier = "2026-09-01T08:30:00+03:00;pc;" + earlierField + ";7;а;1;5;4;"
        + kTest1.toUtf8() + "\r\n";
    ResultRecord today = record(todaysName, QStringLiteral("7а"), 2, 3, bits("110011001100"), 0);
    today.when = QDateTime(QDate(2026, 12, 13), QTime(16, 7, 31), QTimeZone(-(4 * 3600 + 1800)));
    const QByteArray todays = journalLine(today);
    const JournalContents contents =
        parseJournal(header + (earlierFirst ? earlier + todays : todays + earlier), journalTests());
    QCOMPARE(contents.malformed, 0);
    QCOMPARE(contents.records.size(), 2);
    const ResultRecord &a = contents.records.at(earlierFirst ? 0 : 1);
    const ResultRecord &b = contents.records.at(earlierFirst ? 1 : 0);
    QCOMPARE(a.pupil, earlierName);
    QCOMPARE(a.when, QDateTime(QDate(2026, 9, 1), QTime(8, 30), QTimeZone(3 * 3600)));
    QCOMPARE(a.when.offsetFromUtc(), 3 * 3600);
    QCOMPARE(b.pupil, todaysName);
    QCOMPARE(b.when, today.when);
    QCOMPARE(b.when.offsetFromUtc(), today.when.offsetFromUtc());
    QCOMPARE(b.details, today.details);
}

void ReportTest::figures()
{
    JournalContents contents;
    // 10а: Anna tried Test 1 twice (3, then 5); Boris once (2). 9б: one pupil.
    contents.records << record("Борисов Борис", "10а", 1, 2, bits("0110000"), 5)
                     << record("Анна Аннова", "10а", 1, 5, bits("1111111"), 20)
                     << record("Анна Аннова", "10а", 1, 3, bits("1010111"), 10)
                     << record("Анна Аннова", "10а", 2, 4, bits("110"), 30)
                     << record("Вера Верова", "9б", 2, 3, bits("011"), 1);
    contents.malformed = 2;
    const JournalReport report = summariseJournal(contents, journalTests());
    QCOMPARE(report.records, 5);
    QCOMPARE(report.malformed, 2);
    QCOMPARE(report.classes.size(), 2);
    QCOMPARE(report.classes.at(0).name, QStringLiteral("9б")); // 9 before 10
    const ClassSummary &c = report.classes.at(1);
    QCOMPARE(c.pupils.size(), 2);
    const PupilSummary &anna = c.pupils.at(0);
    QCOMPARE(anna.name, QStringLiteral("Анна Аннова"));
    QCOMPARE(anna.tests[0].attempts, 2);
    QCOMPARE(anna.tests[0].latest, 5); // by time, not by the order of the lines
    QCOMPARE(anna.tests[0].best, 5);
    QCOMPARE(anna.tests[1].latest, 4);
    QCOMPARE(c.pupils.at(1).tests[1].attempts, 0);
    QCOMPARE(c.average[0], 3.5);
    QCOMPARE(c.average[1], 4.0);
    // Shares from each pupil's latest attempt, the hardest first.
    const QList<ItemShare> &questions = c.shares[0];
    QCOMPARE(questions.size(), 7);
    QCOMPARE(questions.front().right, 1);
    QCOMPARE(questions.front().pupils, 2);
    QCOMPARE(questions.front().item, QStringLiteral("В1"));
    QCOMPARE(questions.front().label, QStringLiteral("Вопрос 1"));
    QCOMPARE(questions.back().right, 2);
    for (qsizetype i = 1; i < questions.size(); ++i)
        QVERIFY(questions.at(i - 1).right <= questions.at(i).right);
}

void ReportTest::testFactsDecide_data()
{
    QTest::addColumn<int>("maximum"); // Test 1's highest score
    QTest::addColumn<int>("score");   // of the record
    QTest::addColumn<bool>("read");
    QTest::newRow("maximum 7, score 7") << 7 << 7 << true;
    QTest::newRow("maximum 7, score 8") << 7 << 8 << false;
    QTest::newRow("maximum 8, score 8") << 8 << 8 << true;
    QTest::newRow("maximum 6, score 7") << 6 << 7 << false;
    QTest::newRow("maximum 6, score 6") << 6 << 6 << true;
}

// The journal and the report know a test only by the facts they are given:
// Test 1 with another maximum (and another title) changes which records read
// and what the page shows, with nothing else changed.
void ReportTest::testFactsDecide()
{
    QFETCH(int, maximum);
    QFETCH(int, score);
    QFETCH(bool, read);
    QList<TestFacts> tests = journalTests();
    QCOMPARE(tests.front().number, 1);
    tests.front().highestScore = maximum;
    tests.front().title = QStringLiteral("Тест «Устройства»");

    ResultRecord r = sampleRecord(QStringLiteral("Петров Пётр"));
    r.score = score;
    const JournalContents contents = parseJournal(kHeader + journalLine(r), tests);
    QCOMPARE(contents.records.size(), read ? 1 : 0);
    QCOMPARE(contents.malformed, read ? 0 : 1);
    if (!read)
        QCOMPARE(contents.unread.front().reason, QStringLiteral("баллы вне пределов теста"));

    const QString html = reportHtml(summariseJournal(contents, tests), tests, QStringLiteral("j.csv"),
                                    QDateTime(QDate(2026, 9, 2), QTime(10, 0)));
    QCOMPARE(html.contains(QStringLiteral("<td class=\"name\">Петров Пётр</td><td>4</td>")), read);
    QCOMPARE(html.contains(QStringLiteral("id=\"unread\"")), !read);
    QCOMPARE(html.contains(QStringLiteral("<h3>Тест «Устройства»: доля учеников, ответивших верно")), read);
    QCOMPARE(html.contains(QStringLiteral("Тест 1")), false);
}

void ReportTest::namesAreEscaped()
{
    JournalContents contents;
    contents.records << record("<script>alert(1)</script> & \"Ко\"", "7<b>", 1, 3, bits("1111000"), 1);
    const QString html = reportHtml(summariseJournal(contents, journalTests()), journalTests(),
                                    QStringLiteral("j<1>.csv"), QDateTime::currentDateTime());
    QVERIFY(!html.contains(QStringLiteral("<script")));
    QVERIFY(!html.contains(QStringLiteral("<b>")));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Ко&quot;")));
    QVERIFY(html.contains(QStringLiteral("j&lt;1&gt;.csv")));
    QVERIFY(!html.contains(QStringLiteral("src=")));
    QVERIFY(!html.contains(QStringLiteral("href=")));
}

QTEST_MAIN(ReportTest)
#include "test_report.moc"
