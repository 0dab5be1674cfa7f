// The journal as a teacher opens it: LibreOffice Calc converts a journal that
// the program wrote, full of names that try to break it, into a spreadsheet,
// once for each way of importing it; the cells Calc made are read back from
// the spreadsheet's content.xml. Then as a teacher saves it: Calc opens the
// journal and saves it back in place, the pupils go on appending to it, and
// the report reads every record.

#include "app/journal.h"
#include "app/report.h"
#include "support/logicsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrl>
#include <QXmlStreamReader>

#include <cerrno>
#include <csignal>

Q_DECLARE_METATYPE(TextEncoding)

namespace {

// One cell of the sheet as Calc stored it.
struct Cell {
    QString text;      // as shown, paragraphs joined by line breaks
    QString type;      // office:value-type: string, float, date; empty when blank
    QString value;     // office:value of a number
    QString dateValue; // office:date-value of a date
    bool formula = false;
};
using Sheet = QList<QList<Cell>>;

bool isBlank(const Cell &cell)
{
    return cell.type.isEmpty() && cell.text.isEmpty() && !cell.formula;
}

// Calc writes a run of equal cells or rows once, with a count; the blank runs
// that fill a row or the sheet to its edge are left off again below.
int repeatCount(const QXmlStreamAttributes &attributes, const char *name)
{
    const int count = attributes.value(QLatin1String(name)).toString().toInt();
    return qBound(1, count, 1024);
}

// The first sheet of content.xml, without the blank cells at the end of each
// row and the blank rows at its end.
Sheet readSheet(const QByteArray &contentXml)
{
    Sheet sheet;
    QXmlStreamReader xml(contentXml);
    QList<Cell> row;
    int rowRepeat = 1;
    Cell cell;
    int cellRepeat = 1;
    int paragraphs = 0;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.qualifiedName().toString();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == QLatin1String("table:table-row")) {
                row.clear();
                rowRepeat = repeatCount(attributes, "table:number-rows-repeated");
            } else if (name == QLatin1String("table:table-cell")
                       || name == QLatin1String("table:covered-table-cell")) {
                cell = Cell();
                cell.type = attributes.value(QLatin1String("office:value-type")).toString();
                cell.value = attributes.value(QLatin1String("office:value")).toString();
                cell.dateValue = attributes.value(QLatin1String("office:date-value")).toString();
                cell.formula = attributes.hasAttribute(QLatin1String("table:formula"));
                cellRepeat = repeatCount(attributes, "table:number-columns-repeated");
                paragraphs = 0;
                inCell = true;
            } else if (inCell && name == QLatin1String("text:p")) {
                if (paragraphs++ > 0)
                    cell.text += QLatin1Char('\n');
            } else if (inCell && name == QLatin1String("text:s")) {
                const int spaces = attributes.value(QLatin1String("text:c")).toString().toInt();
                cell.text += QString(qMax(1, spaces), QLatin1Char(' '));
            } else if (inCell && name == QLatin1String("text:tab")) {
                cell.text += QLatin1Char('\t');
            } else if (inCell && name == QLatin1String("text:line-break")) {
                cell.text += QLatin1Char('\n');
            }
        } else if (xml.isCharacters() && inCell) {
            cell.text += xml.text();
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("table:table-cell")
                || name == QLatin1String("table:covered-table-cell")) {
                inCell = false;
                for (int i = 0; i < cellRepeat; ++i)
                    row << cell;
            } else if (name == QLatin1String("table:table-row")) {
                while (!row.isEmpty() && isBlank(row.back()))
                    row.removeLast();
                for (int i = 0; i < rowRepeat; ++i)
                    sheet << row;
            } else if (name == QLatin1String("table:table")) {
                break; // the first sheet only
            }
        }
    }
    while (!sheet.isEmpty() && sheet.back().isEmpty())
        sheet.removeLast();
    return sheet;
}

// Names a pupil might type that a spreadsheet could split, shift or evaluate.
QStringList hostileNames()
{
    QString long300;
    for (int i = 0; i < 300; ++i)
        long300 += QChar(0x0430 + i % 32); // а..я
    return {
        QStringLiteral("Петров, Иван"),
        QStringLiteral("x,=1+1,y"),
        QStringLiteral("Сидорова\t=2+2"),
        QStringLiteral("=1+1"),
        QStringLiteral("@SUM(1)"),
        QStringLiteral("-5"),
        QStringLiteral("'quoted"),
        QStringLiteral("Иванов; Пётр \"Петя\""),
        QStringLiteral("Петров\nПётр"),
        long300,
        QStringLiteral("a,'b"),
        QStringLiteral("+7 (900) 123-45-67"),
    };
}

QString visible(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1String("<TAB>"))
        .replace(QLatin1Char('\n'), QLatin1String("<LF>"));
}

const int kNameColumn = 2, kTestColumn = 5, kScoreColumn = 6, kMarkColumn = 7;

} // namespace

class JournalCalcTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opened_data();
    void opened();
    void savedBack_data();
    void savedBack();

private:
    // Runs a command of LibreOffice's in a process group of its own, with its
    // own home and profile; returns what went wrong, empty when it worked.
    QString runOffice(const QStringList &command);
    // Runs LibreOffice to convert the journal to .ods with the CSV import
    // options given; returns what went wrong, empty when it worked.
    QString convert(const QString &options, const QString &outDir);
    // Opens the CSV file in Calc with the import options given and saves it
    // back in place, keeping the format (Ctrl+S, "Use Text CSV Format").
    QString saveInCalc(const QString &path, const QString &options,
                       const QString &saveOptions = QString());
    QString contentXml(const QString &ods, QByteArray *content);

    QTemporaryDir m_dir;
    QString m_journal;
    QList<ResultRecord> m_records;
};

// The journal written as the program writes it: each record appended by the
// program's own function, the header put in when the file is created.
void JournalCalcTest::initTestCase()
{
    const QString soffice = QStringLiteral(SOFFICE);
    if (soffice.isEmpty() || soffice.endsWith(QLatin1String("NOTFOUND")))
        QFAIL("LibreOffice is not installed (Debian package libreoffice-calc-nogui)");
    QVERIFY(m_dir.isValid());
    m_journal = m_dir.filePath(QStringLiteral("journal.csv"));
    const QStringList names = hostileNames();
    for (int i = 0; i < names.size(); ++i) {
        ResultRecord r;
        r.when = QDateTime(QDate(2026, 12, 13), QTime(16, i, 31), QTimeZone(3 * 3600));
        r.computer = QStringLiteral("class-pc-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        r.pupil = names.at(i);
        r.classNumber = QStringLiteral("10");
        r.classLetter = QStringLiteral("б");
        r.test = 1 + i % 2;
        // Test 2 may score below zero: a number, never guarded.
        r.score = r.test == 1 ? i % 8 : i - 3; // from -2
        r.mark = 2 + i % 4;
        for (int item = 0; item < (r.test == 1 ? 7 : 12); ++item)
            r.details.append({r.test == 1 ? QStringLiteral("В%1").arg(item + 1)
                                          : QStringLiteral("модем"),
                              (i + item) % 2 == 0});
        m_records << r;
        QCOMPARE(appendToJournal(m_journal, journalLine(r)), QString());
    }
}

QString JournalCalcTest::runOffice(const QStringList &command)
{
    // Its own home and profile, so nothing of the machine's is used or changed,
    // and in its own process group, so that nothing of it is left running.
    const QString home = m_dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), home);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8")); // a Russian teacher's Calc
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess calc;
    calc.setProcessEnvironment(env);
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(QStringLiteral(SETSID), command);
    if (!calc.waitForStarted(30000))
        return QStringLiteral("LibreOffice did not start: ") + calc.errorString();
    const qint64 group = calc.processId(); // setsid makes it the leader of a new group
    // Generous: the first start makes the profile, and the machine may be busy.
    const bool finished = calc.waitForFinished(240000);
    const bool leftRunning = ::kill(pid_t(-group), 0) == 0;
    if (leftRunning)
        ::kill(pid_t(-group), SIGKILL);
    if (!finished) {
        calc.kill();
        calc.waitForFinished(10000);
        return QStringLiteral("LibreOffice did not finish in four minutes:\n")
            + QString::fromLocal8Bit(calc.readAll());
    }
    const QString output = QString::fromLocal8Bit(calc.readAll());
    if (leftRunning)
        return QStringLiteral("LibreOffice left processes running:\n") + output;
    if (calc.exitStatus() != QProcess::NormalExit || calc.exitCode() != 0)
        return QStringLiteral("LibreOffice failed (exit code %1):\n").arg(calc.exitCode()) + output;
    return QString();
}

QString JournalCalcTest::convert(const QString &options, const QString &outDir)
{
    const QString profile = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString();
    return runOffice({QStringLiteral(SOFFICE), QStringLiteral("-env:UserInstallation=") + profile,
                      QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("--infilter=Text - txt - csv (StarCalc):") + options,
                      QStringLiteral("--convert-to"), QStringLiteral("ods"),
                      QStringLiteral("--outdir"), outDir, m_journal});
}

QString JournalCalcTest::saveInCalc(const QString &path, const QString &options,
                                    const QString &saveOptions)
{
    const QString profile = m_dir.filePath(QStringLiteral("profile"));
    QStringList arguments{QStringLiteral(UNO_PYTHON), QStringLiteral(CALC_SAVE),
                          QStringLiteral(SOFFICE), profile, path, options};
    if (!saveOptions.isEmpty())
        arguments << saveOptions;
    return runOffice(arguments);
}

// content.xml out of the .ods (a zip archive), by Python's zipfile.
QString JournalCalcTest::contentXml(const QString &ods, QByteArray *content)
{
    if (!QFile::exists(ods))
        return QStringLiteral("no spreadsheet %1").arg(ods);
    QProcess python;
    python.start(QStringLiteral(PYTHON),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile; "
                                 "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read('content.xml'))"),
                  ods});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return QStringLiteral("content.xml not read: ") + QString::fromLocal8Bit(python.readAllStandardError());
    *content = python.readAllStandardOutput();
    return QString();
}

void JournalCalcTest::opened_data()
{
    QTest::addColumn<QString>("options"); // the CSV filter's options, as the dialog sets them
    QTest::addColumn<bool>("byColumn");   // the file's columns are kept: it splits at ';'
    // What Calc's Text Import dialog starts with when the teacher double-clicks
    // the journal: tab, comma and semicolon ticked, quotes, UTF-8, from line 1.
    QTest::newRow("the dialog's defaults")
        << "44/59/9,34,76,1,,0,false,false,false,false,false,-1,false" << true;
    QTest::newRow("semicolon only") << "59,34,76,1,,0,false,false,false,false,false,-1,false" << true;
    // As a spreadsheet or script that splits at commas and evaluates formulas:
    // the fields fall apart, but no piece may become a formula.
    QTest::newRow("comma only, formulas evaluated")
        << "44,34,76,1,,0,false,false,false,false,false,-1,true" << false;
}

void JournalCalcTest::opened()
{
    QFETCH(QString, options);
    QFETCH(bool, byColumn);
    const QString outDir = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(outDir));
    QString error = convert(options, outDir);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QByteArray content;
    error = contentXml(outDir + QStringLiteral("/journal.ods"), &content);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const Sheet sheet = readSheet(content);
    QVERIFY2(sheet.size() > m_records.size(), qPrintable(QString::fromUtf8(content.left(2000))));

    for (int r = 0; r < sheet.size(); ++r)
        for (int c = 0; c < sheet.at(r).size(); ++c)
            QVERIFY2(!sheet.at(r).at(c).formula,
                     qPrintable(QStringLiteral("row %1, column %2 is a formula: %3")
                                    .arg(r + 1).arg(c + 1).arg(visible(sheet.at(r).at(c).text))));

    if (!byColumn) {
        // The name "x,=1+1,y" cut at its commas: the middle piece stays text.
        bool piece = false;
        for (const QList<Cell> &row : sheet)
            for (const Cell &cell : row)
                piece = piece || (cell.text == QLatin1String("'=1+1") && cell.type == QLatin1String("string"));
        QVERIFY(piece);
        return;
    }

    QStringList header;
    for (const Cell &cell : sheet.front())
        header << cell.text;
    QCOMPARE(header, journalColumns());
    QCOMPARE(sheet.size(), m_records.size() + 1);
    for (int i = 0; i < m_records.size(); ++i) {
        const ResultRecord &record = m_records.at(i);
        const QList<Cell> &row = sheet.at(i + 1);
        const QString where = QStringLiteral("record %1 (%2)").arg(i + 1).arg(visible(record.pupil));
        QVERIFY2(row.size() == header.size(),
                 qPrintable(where + QStringLiteral(": %1 cells").arg(row.size())));
        const Cell &name = row.at(kNameColumn);
        QVERIFY2(name.type == QLatin1String("string") && unguardText(name.text) == record.pupil,
                 qPrintable(where + QStringLiteral(": the name cell holds ") + visible(name.text)));
        const Cell &when = row.front();
        QVERIFY2(when.type == QLatin1String("date"), qPrintable(where + QStringLiteral(": date ") + when.text));
        QCOMPARE(when.dateValue, record.when.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
        const int numbers[][2] = {{kTestColumn, record.test}, {kScoreColumn, record.score},
                                  {kMarkColumn, record.mark}};
        for (const auto &[column, number] : numbers) {
            const Cell &cell = row.at(column);
            QVERIFY2(cell.type == QLatin1String("float") && cell.value == QString::number(number),
                     qPrintable(where + QStringLiteral(": %1 is %2 %3")
                                            .arg(header.at(column), cell.type, cell.text)));
        }
    }
}

void JournalCalcTest::savedBack_data()
{
    QTest::addColumn<QString>("options"); // as the Text Import dialog stores them
    QTest::addColumn<QString>("saveOptions"); // "Save as" with these; empty: Ctrl+S
    QTest::addColumn<QString>("separator"); // what Calc then writes between fields
    QTest::addColumn<TextEncoding>("encoding"); // and the character set
    // Calc saves with one of the separators ticked: comma before tab before
    // semicolon.
    QTest::newRow("tab, semicolon and comma")
        << "9/59/44,34,76,1,,0,false,false,true,false,false,0,false" << QString() << "," << TextEncoding::Utf8;
    QTest::newRow("semicolon only") << "59,34,76,1,,0,false,false,true,false,false,0,false"
                                    << QString() << ";" << TextEncoding::Utf8;
    QTest::newRow("tab and semicolon") << "9/59,34,76,1,,0,false,false,true,false,false,0,false"
                                       << QString() << "\t" << TextEncoding::Utf8;
    // "Save as" text CSV with the character set "Unicode (UTF-16)" and tabs.
    QTest::newRow("saved as UTF-16, tabs")
        << "59,34,76,1,,0,false,false,true,false,false,0,false"
        << "9,34,65535,1,,0,false,true,true,false,false" << "\t" << TextEncoding::Utf16LE;
}

// The journal saved back by Calc, then appended to as the pupils go on: the
// report reads every record, none skipped, the names exactly as typed.
void JournalCalcTest::savedBack()
{
    QFETCH(QString, options);
    QFETCH(QString, saveOptions);
    QFETCH(QString, separator);
    QFETCH(TextEncoding, encoding);
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".csv"));
    QFile::remove(path);
    QVERIFY(QFile::copy(m_journal, path));
    const QString error = saveInCalc(path, options, saveOptions);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    // Calc keeps the journal's byte-order mark (LibreOffice 25) or drops it
    // (7.4); either way the dialect is read from the text.
    const QString savedText = decodeCsvText(saved);
    CsvDialect dialect;
    QVERIFY2(journalDialect(saved, &dialect), qPrintable(visible(savedText.left(200))));
    QCOMPARE(dialect.encoding, encoding);
    QCOMPARE(QString(dialect.separator), separator);

    QStringList typed;
    for (const ResultRecord &r : m_records)
        typed << r.pupil;
    for (ResultRecord r : m_records) {
        r.when = r.when.addDays(1);
        QCOMPARE(appendToJournal(path, journalLine(r)), QString());
        typed << r.pupil;
    }
    typed.sort();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    file.close();

    JournalReport report;
    QCOMPARE(writeReport(path, m_dir.filePath(QStringLiteral("report.html")), journalTests(), &report),
             QString());
    const JournalContents read = parseJournal(data, journalTests());
    QStringList names;
    for (const ResultRecord &r : read.records)
        names << r.pupil;
    names.sort();
    QString skipped;
    for (const UnreadLine &line : read.unread)
        skipped += QStringLiteral("\n  line %1, %2: %3").arg(line.line).arg(line.reason, line.start);
    QVERIFY2(report.malformed == 0 && read.malformed == 0,
             qPrintable(QStringLiteral("%1 lines skipped").arg(report.malformed) + skipped));
    QVERIFY2(report.records == typed.size(),
             qPrintable(QStringLiteral("%1 of %2 records read").arg(report.records).arg(typed.size())));
    for (qsizetype i = 0; i < typed.size(); ++i)
        QVERIFY2(names.at(i) == typed.at(i),
                 qPrintable(visible(names.at(i)) + QStringLiteral(" read for ") + visible(typed.at(i))));
    // Appended in the file's own separator, so that Calc opens it as one table.
    const QString added = decodeCsvText(data).mid(savedText.size());
    QVERIFY2(added.startsWith(QStringLiteral("2026-12-14T16:00:31") + separator),
             qPrintable(visible(added.left(200))));
}

QTEST_MAIN(JournalCalcTest)
#include "test_journalcalc.moc"
