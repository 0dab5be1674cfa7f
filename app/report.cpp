#include "app/report.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSaveFile>

#include <algorithm>

namespace {

// Classes in the order of their number, then their letter.
bool classBefore(const ClassSummary &a, const ClassSummary &b)
{
    const auto split = [](const QString &name) {
        qsizetype digits = 0;
        while (digits < name.size() && name.at(digits).isDigit())
            ++digits;
        return std::pair{name.left(digits).toInt(), name.mid(digits)};
    };
    const auto [numberA, restA] = split(a.name);
    const auto [numberB, restB] = split(b.name);
    if (numberA != numberB)
        return numberA < numberB;
    return restA.localeAwareCompare(restB) < 0;
}

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString markText(const TestMarks &marks)
{
    return marks.attempts ? QString::number(marks.latest) : QStringLiteral("—");
}

QString averageText(double average)
{
    return average > 0 ? QLocale(QLocale::Russian).toString(average, 'f', 1)
                       : QStringLiteral("—");
}

// A horizontal bar per item: its label, the bar and the share in per cent.
QString barChart(const QList<ItemShare> &shares, const QString &title)
{
    const int labelWidth = 230, barWidth = 330, rowHeight = 22, top = 6;
    const int width = labelWidth + barWidth + 130;
    const int height = top * 2 + rowHeight * int(shares.size());
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" viewBox=\"0 0 %1 %2\" role=\"img\" "
                                 "aria-label=\"%3\">")
                      .arg(width).arg(height).arg(esc(title));
    int row = 0;
    for (const ItemShare &share : shares) {
        const double part = share.pupils ? double(share.right) / share.pupils : 0;
        const int y = top + row * rowHeight;
        const QString colour = part < 0.5 ? QStringLiteral("#c62828")
            : part < 0.75                 ? QStringLiteral("#ef8f00")
                                          : QStringLiteral("#2e7d32");
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"end\">%3</text>")
                   .arg(labelWidth - 8).arg(y + 15).arg(esc(share.label));
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"16\" fill=\"#e6e6e6\"/>")
                   .arg(labelWidth).arg(y + 3).arg(barWidth);
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"16\" fill=\"%4\"/>")
                   .arg(labelWidth).arg(y + 3).arg(qRound(part * barWidth)).arg(colour);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\">%3 % (%4 из %5)</text>")
                   .arg(labelWidth + barWidth + 6).arg(y + 15).arg(qRound(part * 100))
                   .arg(share.right).arg(share.pupils);
        ++row;
    }
    return svg + QStringLiteral("</svg>");
}

const char *const kStyle = R"(
body { font-family: "DejaVu Sans", "PT Sans", Arial, sans-serif; font-size: 11pt; color: #111;
       margin: 24px; }
h1 { font-size: 18pt; margin: 0 0 4px; }
h2 { font-size: 15pt; margin: 24px 0 8px; border-bottom: 2px solid #333; }
h3 { font-size: 12pt; margin: 16px 0 4px; }
p.meta { color: #444; margin: 2px 0; }
table { border-collapse: collapse; margin: 6px 0 10px; }
th, td { border: 1px solid #888; padding: 3px 8px; text-align: center; }
th { background: #eee; }
td.name { text-align: left; }
code { white-space: pre-wrap; word-break: break-all; }
tr.average td { font-weight: bold; background: #f6f6f6; }
svg { display: block; margin: 4px 0 8px; }
svg text { font-size: 12px; font-family: inherit; fill: #111; }
@page { size: A4; margin: 15mm; }
@media print {
  body { margin: 0; }
  section.class + section.class { break-before: page; }
  table, svg { break-inside: avoid; }
}
)";

// What the report could not take from the journal: the lines not read, each
// with its number, the reason and how it begins, and the names written with
// the nearest letters.
QString unreadSection(const JournalReport &report)
{
    QString html;
    if (!report.unread.isEmpty()) {
        html += QStringLiteral(
            "<section class=\"unread\" id=\"unread\">\n<h2>Непрочитанные строки журнала</h2>\n"
            "<p>Этих строк нет в таблицах выше: программа не смогла прочитать их как результаты. "
            "Их можно найти в журнале по номеру строки.</p>\n<table>\n<tr><th>Строка</th>"
            "<th>Почему не прочитана</th><th>Начало строки</th></tr>\n");
        for (const UnreadLine &line : report.unread)
            html += QStringLiteral("<tr><td>%1</td><td class=\"name\">%2</td><td class=\"name\">"
                                   "<code>%3</code></td></tr>\n")
                        .arg(line.line)
                        .arg(esc(line.reason), esc(line.start));
        html += QStringLiteral("</table>\n</section>\n");
    }
    if (!report.approximated.isEmpty()) {
        html += QStringLiteral(
            "<section class=\"approximated\" id=\"approximated\">\n"
            "<h2>Имена, записанные близкими буквами</h2>\n<p>Журнал сохранён в кодировке "
            "Windows-1251, в которой нет некоторых букв этих имён: они записаны ближайшими "
            "буквами.</p>\n<ul>\n");
        for (const ApproximatedName &name : report.approximated)
            html += QStringLiteral("<li>Класс %1: %2</li>\n").arg(esc(name.className), esc(name.pupil));
        html += QStringLiteral("</ul>\n</section>\n");
    }
    return html;
}

} // namespace

JournalReport summariseJournal(const JournalContents &contents, const QList<TestFacts> &tests)
{
    JournalReport report;
    report.records = int(contents.records.size());
    report.malformed = contents.malformed;
    report.unread = contents.unread;

    // The records in the order they happened; equal times keep the file's order.
    QList<ResultRecord> records;
    for (const ResultRecord &r : contents.records)
        if (testIndex(tests, r.test) != -1)
            records << r;
    std::stable_sort(records.begin(), records.end(),
                     [](const ResultRecord &a, const ResultRecord &b) { return a.when < b.when; });

    QMap<QString, QMap<QString, PupilSummary>> classes;
    for (const ResultRecord &r : records) {
        if (r.approximated) {
            const ApproximatedName name{r.classNumber + r.classLetter, r.pupil};
            const bool listed = std::any_of(report.approximated.cbegin(), report.approximated.cend(),
                                            [&](const ApproximatedName &a) {
                                                return a.className == name.className && a.pupil == name.pupil;
                                            });
            if (!listed)
                report.approximated << name;
        }
        PupilSummary &pupil = classes[r.classNumber + r.classLetter][r.pupil];
        pupil.name = r.pupil;
        pupil.tests.resize(tests.size());
        TestMarks &marks = pupil.tests[testIndex(tests, r.test)];
        ++marks.attempts;
        marks.latest = r.mark;
        marks.best = std::max(marks.best, r.mark);
        marks.latestWhen = r.when;
        marks.latestDetails = r.details;
    }

    for (auto c = classes.cbegin(); c != classes.cend(); ++c) {
        ClassSummary summary;
        summary.name = c.key();
        for (const PupilSummary &pupil : c.value())
            summary.pupils << pupil;
        std::sort(summary.pupils.begin(), summary.pupils.end(),
                  [](const PupilSummary &a, const PupilSummary &b) {
                      return a.name.localeAwareCompare(b.name) < 0;
                  });
        summary.average.fill(0, tests.size());
        summary.shares.resize(tests.size());
        for (qsizetype test = 0; test < tests.size(); ++test) {
            int sum = 0, count = 0;
            QList<ItemShare> &shares = summary.shares[test];
            for (const PupilSummary &pupil : summary.pupils) {
                const TestMarks &marks = pupil.tests[test];
                if (!marks.attempts)
                    continue;
                sum += marks.latest;
                ++count;
                for (const ResultDetail &detail : marks.latestDetails) {
                    // The test's facts know the names earlier records
                    // carry too: an item has one label whichever name a
                    // record gives it, and its results count together.
                    const QString label = tests.at(test).itemLabel(detail.item);
                    auto found = std::find_if(shares.begin(), shares.end(),
                                              [&](const ItemShare &s) { return s.label == label; });
                    if (found == shares.end()) {
                        shares.append({detail.item, label, 0, 0});
                        found = shares.end() - 1;
                    }
                    ++found->pupils;
                    found->right += detail.right ? 1 : 0;
                }
            }
            summary.average[test] = count ? double(sum) / count : 0;
            // The hardest first: the smallest share of pupils right.
            std::stable_sort(shares.begin(), shares.end(), [](const ItemShare &a, const ItemShare &b) {
                return qint64(a.right) * b.pupils < qint64(b.right) * a.pupils;
            });
        }
        report.classes << summary;
    }
    std::stable_sort(report.classes.begin(), report.classes.end(), classBefore);
    return report;
}

QString reportHtml(const JournalReport &report, const QList<TestFacts> &tests,
                   const QString &journalName, const QDateTime &made)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                           "<title>Результаты тестов — %1</title>\n<style>%2</style>\n</head>\n<body>\n")
                .arg(esc(journalName), QString::fromUtf8(kStyle));
    html += QStringLiteral("<h1>Результаты тестов</h1>\n");
    html += QStringLiteral("<p class=\"meta\">Журнал: %1</p>\n").arg(esc(journalName));
    html += QStringLiteral("<p class=\"meta\">Отчёт составлен: %1</p>\n")
                .arg(made.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    html += QStringLiteral("<p class=\"meta\">Записей: %1. Пропущено испорченных строк: "
                           "<span id=\"malformed\">%2</span>%3.</p>\n")
                .arg(report.records)
                .arg(report.malformed)
                .arg(report.malformed ? QStringLiteral(" (они перечислены в конце отчёта)") : QString());
    if (report.classes.isEmpty())
        html += QStringLiteral("<p>В журнале нет результатов.</p>\n");

    for (const ClassSummary &c : report.classes) {
        html += QStringLiteral("<section class=\"class\">\n<h2>Класс %1</h2>\n").arg(esc(c.name));
        html += QStringLiteral("<table>\n<tr><th rowspan=\"2\">Фамилия, имя</th>");
        for (const TestFacts &test : tests)
            html += QStringLiteral("<th colspan=\"3\">%1</th>").arg(esc(test.title));
        html += QStringLiteral("</tr>\n<tr>");
        for (qsizetype test = 0; test < tests.size(); ++test)
            html += QStringLiteral("<th>последняя</th><th>лучшая</th><th>попыток</th>");
        html += QStringLiteral("</tr>\n");
        for (const PupilSummary &pupil : c.pupils) {
            html += QStringLiteral("<tr><td class=\"name\">%1</td>").arg(esc(pupil.name));
            for (const TestMarks &marks : pupil.tests) {
                html += QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>")
                            .arg(markText(marks),
                                 marks.attempts ? QString::number(marks.best) : QStringLiteral("—"))
                            .arg(marks.attempts);
            }
            html += QStringLiteral("</tr>\n");
        }
        html += QStringLiteral("<tr class=\"average\"><td class=\"name\">Средняя отметка "
                               "(по последним)</td>");
        for (const double average : c.average)
            html += QStringLiteral("<td colspan=\"3\">%1</td>").arg(averageText(average));
        html += QStringLiteral("</tr>\n</table>\n");
        for (qsizetype test = 0; test < tests.size(); ++test) {
            if (c.shares[test].isEmpty())
                continue;
            const QString title = QStringLiteral("%1: %2").arg(tests.at(test).title, tests.at(test).sharesTitle);
            html += QStringLiteral("<h3>%1</h3>\n").arg(esc(title));
            html += barChart(c.shares[test], title) + QLatin1Char('\n');
        }
        html += QStringLiteral("</section>\n");
    }
    html += unreadSection(report);
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

QString writeReport(const QString &journalPath, const QString &outPath,
                    const QList<TestFacts> &tests, JournalReport *summary)
{
    QFile in(journalPath);
    if (!in.open(QIODevice::ReadOnly))
        return Report::tr("cannot read the journal %1: %2")
            .arg(journalPath, in.errorString());
    const JournalReport report = summariseJournal(parseJournal(in.readAll(), tests), tests);
    QSaveFile out(outPath);
    const QByteArray page =
        reportHtml(report, tests, QFileInfo(journalPath).fileName(), QDateTime::currentDateTime())
            .toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size() || !out.commit())
        return Report::tr("cannot write the report %1: %2")
            .arg(outPath, out.errorString());
    if (summary)
        *summary = report;
    return QString();
}
