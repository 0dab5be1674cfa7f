// The page of the teacher's report as the program writes it from the command
// line, opened in a real browser (chromium).

#include "app/journal.h"
#include "journal/journallines.h"
#include "support/logicsupport.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class ReportPageTest : public QObject {
    Q_OBJECT
private slots:
    void pageInBrowser();
};

// The program writes the page from the command line without a window; a real
// browser renders it with every pupil, and its picture is kept.
void ReportPageTest::pageInBrowser()
{
    const QString chromium = QStringLiteral(CHROMIUM);
#ifndef Q_OS_WIN
    if (chromium.isEmpty() || chromium.endsWith(QLatin1String("NOTFOUND")))
        QFAIL("chromium is not installed (Debian package chromium)");
#endif
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("9 класс.csv"));
    const QString page = dir.filePath(QStringLiteral("report.html"));
    QStringList pupils;
    QByteArray data = kHeader;
    const char *const classes[][2] = {{"7", "а"}, {"7", "б"}, {"10", "а"}};
    for (int i = 0; i < 18; ++i) {
        const QString name = i == 4 ? QStringLiteral("<b>Хакеров</b> & Ко")
                                    : QStringLiteral("Ученик %1 Фамилия").arg(i + 1, 2, 10, QLatin1Char('0'));
        pupils << name;
        const auto *cls = classes[i % 3];
        QString d1, d2;
        for (int q = 1; q <= 7; ++q)
            d1 += QStringLiteral("В%1=%2 ").arg(q).arg((i * 5 + q * 3) % 7 < q ? 1 : 0);
        data += line(name.toUtf8().constData(), cls[0], cls[1], 1, 4, 3, d1.trimmed());
        data += line(name.toUtf8().constData(), cls[0], cls[1], 2, 9, 4, kTest2);
    }
    data += "обрывок строки\r\n";
    QFile file(journal);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")); // no window can open
    env.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PROGRAM), {QStringLiteral("--report"), journal, page});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QString written = QStringLiteral("Отчёт записан: %1\n").arg(page);
    const QString out = programOutput(program.readAllStandardOutput());
#ifdef Q_OS_WIN
    if (outputCanCarry(written))
        QCOMPARE(out, written);
    QVERIFY(QFile::exists(page));
    QSKIP("the page is opened in the build machine's browser (chromium) by the Linux build; "
          "the build for Windows has no browser to run");
#else
    QCOMPARE(out, written);
#endif

    const auto browse = [&](const QStringList &extra, QByteArray *out) {
        QProcess browser;
        browser.start(chromium, QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                            QStringLiteral("--disable-gpu"),
                                            QStringLiteral("--no-first-run"),
                                            QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile"))}
                                     + extra + QStringList{QUrl::fromLocalFile(page).toString()});
        const bool done = browser.waitForFinished(120000);
        if (out)
            *out = browser.readAllStandardOutput();
        return done && browser.exitCode() == 0;
    };
    QByteArray dom;
    QVERIFY(browse({QStringLiteral("--dump-dom")}, &dom));
    const QString rendered = QString::fromUtf8(dom);
    for (const QString &pupil : pupils)
        QVERIFY2(rendered.contains(pupil.toHtmlEscaped()), qPrintable(pupil));
    QVERIFY(rendered.contains(QStringLiteral("<span id=\"malformed\">1</span>")));
    QVERIFY(rendered.contains(QStringLiteral("Класс 10а")));
    QCOMPARE(rendered.count(QStringLiteral("<svg")), 6);

    const QString shot = QStringLiteral(REPORT_SHOT);
    QFile::remove(shot);
    QVERIFY(browse({QStringLiteral("--screenshot=") + shot, QStringLiteral("--window-size=900,1300"),
                    QStringLiteral("--hide-scrollbars")},
                   nullptr));
    const QImage image(shot);
    QCOMPARE(image.size(), QSize(900, 1300));
    // Drawn: text and coloured bars, not a blank page.
    int dark = 0, bars = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            dark += c.lightness() < 80;
            bars += c.hsvSaturation() > 150;
        }
    QVERIFY2(dark > 2000, qPrintable(QString::number(dark)));
    QVERIFY2(bars > 2000, qPrintable(QString::number(bars)));
}

QTEST_MAIN(ReportPageTest)
#include "test_reportpage.moc"
