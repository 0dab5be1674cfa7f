// The real program's command line: what it prints, how it ends, in English and
// in Russian, beside Qt's own options; and the manual pages list the options
// --help lists.

#include "support/logicsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// The locales the rows name, compiled by the test into a folder of its own
// (LOCPATH), whatever the system has: a locale not made here is one that is
// not installed (the C library then finds C.UTF-8 alone).
const QStringList kLocales{QStringLiteral("en_GB.UTF-8"), QStringLiteral("en_US.UTF-8"),
                           QStringLiteral("ru_RU.UTF-8")};

QTemporaryDir &localeFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The program with only the given locale variables set and no display: a
// window opened by mistake makes it fail instead of showing. Its runtime
// folder is its own, so Qt, where it starts, has nothing to say about it.
QProcessEnvironment environment(const QStringList &variables)
{
    static const QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL", "LC_CTYPE",
                             "LC_MESSAGES", "LANG", "LANGUAGE", "LOCPATH"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
#ifndef Q_OS_WIN
    env.insert(QStringLiteral("LOCPATH"), localeFolder().path());
#endif
    for (const QString &variable : variables)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    return env;
}

Run run(const QStringList &arguments, const QStringList &variables)
{
    QProcess process;
    process.setProcessEnvironment(environment(variables));
    process.start(QStringLiteral(PROGRAM_PATH), arguments);
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.crashed = true;
        return result;
    }
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = programOutput(process.readAllStandardOutput());
    result.err = programOutput(process.readAllStandardError());
    return result;
}

// Option names ("-h", "--help") in the lines of --help that describe options.
QSet<QString> helpOptions(const QString &help)
{
    QSet<QString> names;
    static const QRegularExpression entry(QStringLiteral("^  (-.*?)(  |$)"));
    static const QRegularExpression name(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        auto it = name.globalMatch(m.captured(1));
        while (it.hasNext())
            names.insert(it.next().captured());
    }
    return names;
}

// Option names in the tags (the line after .TP) of a manual page's options section.
QSet<QString> manOptions(const QString &page, const QString &section)
{
    QSet<QString> names;
    static const QRegularExpression name(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    bool inSection = false;
    bool tag = false;
    for (QString line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".SH "))) {
            inSection = line.mid(4).remove(QLatin1Char('"')) == section;
            continue;
        }
        if (!inSection)
            continue;
        if (tag) {
            line.replace(QStringLiteral("\\-"), QStringLiteral("-"));
            auto it = name.globalMatch(line);
            while (it.hasNext())
                names.insert(it.next().captured());
        }
        tag = line == QLatin1String(".TP");
    }
    return names;
}

// Qt's usage line names the program as it was started, which Windows writes
// with backslashes.
const QString kProgram = QDir::toNativeSeparators(QStringLiteral(PROGRAM_PATH));
const QString kEnglishUsage = QStringLiteral("Usage: %1 [options]\n").arg(kProgram);
const QString kRussianUsage = QStringLiteral("Использование: %1 [параметры]\n").arg(kProgram);

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsAndEnds_data();
    void printsAndEnds();
    void runsWithQtOptions();
    void manualPagesListHelpOptions_data();
    void manualPagesListHelpOptions();
};

void CommandLineTest::initTestCase()
{
#ifndef Q_OS_WIN
    for (const QString &name : kLocales) {
        // localedef may warn, and say so in its status, while writing a locale
        // that works: what counts is the locale it leaves.
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), name.section(QLatin1Char('.'), 0, 0), QStringLiteral("-f"),
                         name.section(QLatin1Char('.'), 1), localeFolder().filePath(name)});
        localedef.waitForFinished(300000);
        QVERIFY2(QFile::exists(localeFolder().filePath(name + QStringLiteral("/LC_CTYPE"))),
                 qPrintable(QStringLiteral("localedef (Debian package locales) made no ") + name
                            + QStringLiteral(": ")
                            + QString::fromLocal8Bit(localedef.readAllStandardError())));
    }
#endif
}

void CommandLineTest::printsAndEnds_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outHas");  // every one is in standard output
    QTest::addColumn<QStringList>("outLacks"); // none is
    QTest::addColumn<QString>("err");         // the whole of standard error

    const QStringList en{QStringLiteral("LANG=en_GB.UTF-8")};
    const QStringList ru{QStringLiteral("LANG=ru_RU.UTF-8")};
    const QStringList englishHelp{kEnglishUsage, QStringLiteral("\nOptions:\n"),
                                  QStringLiteral("  -h, --help "), QStringLiteral("  -v, --version "),
                                  QStringLiteral("Show this help and exit.\n")};
    const QStringList russianHelp{kRussianUsage, QStringLiteral("\nПараметры:\n"),
                                  QStringLiteral("  -h, --help "), QStringLiteral("  -v, --version "),
                                  QStringLiteral("Показать эту справку и выйти.\n")};
    const QStringList english{QStringLiteral("Usage"), QStringLiteral("Options")};
    const QStringList russian{QStringLiteral("Использование"), QStringLiteral("Параметры"),
                              QStringLiteral("собрана")};
    const QString version = QStringLiteral("computer-architecture " ARCH_VERSION "\n");

    QTest::newRow("--help, English") << QStringList{"--help"} << en << 0 << englishHelp << russian << "";
    QTest::newRow("-h, Russian") << QStringList{"-h"} << ru << 0 << russianHelp << english << "";
    QTest::newRow("no locale: English") << QStringList{"--help"} << QStringList{} << 0 << englishHelp
                                        << russian << "";
    QTest::newRow("LC_ALL before LANG") << QStringList{"--help"}
                                        << QStringList{"LANG=ru_RU.UTF-8", "LC_ALL=en_US.UTF-8"} << 0
                                        << englishHelp << russian << "";
    QTest::newRow("LC_MESSAGES before LANG") << QStringList{"--help"}
                                             << QStringList{"LANG=C", "LC_MESSAGES=ru_RU.UTF-8"} << 0
                                             << russianHelp << english << "";
    // A session without a UTF-8 locale: Qt wants one, and the program chooses
    // it before Qt would (and would say so); the messages keep their language.
    QTest::newRow("LANG=C") << QStringList{"--help"} << QStringList{"LANG=C"} << 0 << englishHelp
                            << russian << "";
    QTest::newRow("Russian locale not installed")
        << QStringList{"--help"} << QStringList{"LANG=ru_UA.UTF-8"} << 0 << russianHelp << english << "";
    QTest::newRow("Russian in KOI8-R, not installed")
        << QStringList{"--help"} << QStringList{"LC_ALL=ru_RU.KOI8-R"} << 0 << russianHelp << english
        << "";
    QTest::newRow("LC_ALL=C, LC_MESSAGES ignored")
        << QStringList{"--help"} << QStringList{"LC_ALL=C", "LC_MESSAGES=ru_RU.UTF-8"} << 0
        << englishHelp << russian << "";
    QTest::newRow("--version, English")
        << QStringList{"--version"} << en << 0
        << QStringList{version, QStringLiteral("built with Qt " QT_VERSION_STR)} << russian << "";
    QTest::newRow("-v, Russian") << QStringList{"-v"} << ru << 0
                                 << QStringList{version, QStringLiteral("собрана с Qt " QT_VERSION_STR),
                                                QStringLiteral("Лицензия: GNU GPL")}
                                 << english << "";

    // Qt's parser complains in Qt's own words, translated by Qt's own translation.
    QTest::newRow("unknown option, English")
        << QStringList{"--frobnicate"} << en << 2 << QStringList{} << QStringList{"Usage"}
        << "computer-architecture: Unknown option 'frobnicate'.\n" + kEnglishUsage;
    QTest::newRow("unknown option, Russian")
        << QStringList{"-x"} << ru << 2 << QStringList{} << QStringList{"Использование"}
        << QString("computer-architecture: Неизвестный параметр «x».\n" + kRussianUsage);
    QTest::newRow("unknown after help") << QStringList{"--help", "--frobnicate"} << en << 2
                                        << QStringList{} << QStringList{"Usage"}
                                        << "computer-architecture: Unknown option 'frobnicate'.\n"
            + kEnglishUsage;
    QTest::newRow("option without its value, Russian")
        << QStringList{"--zoom"} << ru << 2 << QStringList{} << QStringList{"Использование"}
        << QString("computer-architecture: Отсутствует значение после «--zoom».\n" + kRussianUsage);
    QTest::newRow("value for a switch, English")
        << QStringList{"--help=yes"} << en << 2 << QStringList{} << QStringList{"Usage"}
        << "computer-architecture: Unexpected value after '--help'.\n" + kEnglishUsage;

    // --report alone reports on the journal the settings name; other counts of
    // paths are refused.
#ifndef Q_OS_WIN
    QTest::newRow("--report alone, no journal set, Russian")
        << QStringList{"--report"} << QStringList{ru.front(), "XDG_CONFIG_DIRS=/nonexistent"} << 1
        << QStringList{} << QStringList{}
        << "computer-architecture: Журнал результатов не задан, поэтому отчёт составлять не по "
           "чему.\nПуть к\u00A0журналу задаёт ключ \"journal\" файла настроек "
           "/etc/xdg/computer-architecture.conf или параметр --journal.\n";
    QTest::newRow("--report alone, no journal set, English")
        << QStringList{"--zoom", "150", "--report"}
        << QStringList{en.front(), "XDG_CONFIG_DIRS=/nonexistent"} << 1 << QStringList{}
        << QStringList{}
        << "computer-architecture: No journal of results is set, so there is nothing to report.\n"
           "The journal's path is the key \"journal\" of the settings file "
           "/etc/xdg/computer-architecture.conf, or the option --journal.\n";
#endif
    QTest::newRow("--report with one path")
        << QStringList{"--report", "journal.csv"} << ru << 2 << QStringList{} << QStringList{}
        << QString("computer-architecture: для --report нужны журнал и файл отчёта, --report "
                   "JOURNAL OUT.html, или ничего после него\n");
    QTest::newRow("a path, then --report")
        << QStringList{"journal.csv", "--report"} << en << 2 << QStringList{} << QStringList{}
        << "computer-architecture: --report needs the journal and the page to write, --report "
           "JOURNAL OUT.html, or nothing after it\n";

    QTest::newRow("-platform offscreen --version")
        << QStringList{"-platform", "offscreen", "--version"} << en << 0 << QStringList{version}
        << russian << "";
    QTest::newRow("-platform offscreen -style fusion -reverse --help")
        << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse", "--help"} << ru << 0
        << russianHelp << english << "";
    QTest::newRow("Qt option, then unknown")
        << QStringList{"-platform", "offscreen", "--frobnicate"} << en << 2 << QStringList{}
        << QStringList{"Usage"} << "computer-architecture: Unknown option 'frobnicate'.\n" + kEnglishUsage;
    // Qt takes "-platform offscreen", not "--platform=offscreen": left to the
    // program, that is an unknown option (before, it was let through, and
    // without a display the program then died as Qt started).
    QTest::newRow("--platform=offscreen -v")
        << QStringList{"--platform=offscreen", "-v"} << en << 2 << QStringList{}
        << QStringList{"Usage"} << "computer-architecture: Unknown option 'platform'.\n" + kEnglishUsage;
}

void CommandLineTest::printsAndEnds()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outHas);
    QFETCH(QStringList, outLacks);
    QFETCH(QString, err);
    if (!outputCanCarry(outHas.join(QString()) + err))
        QSKIP("Windows' ANSI code page here has no Cyrillic letters (Wine on a machine without "
              "a Russian locale uses 1252; a Russian Windows uses 1251)");

    const Run result = run(arguments, variables);
    QVERIFY2(!result.crashed, qPrintable(result.err));
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, exitCode);
    if (outHas.isEmpty())
        QCOMPARE(result.out, QString());
    for (const QString &text : outHas)
        QVERIFY2(result.out.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.out));
    for (const QString &text : outLacks)
        QVERIFY2(!result.out.contains(text), qPrintable(text + QStringLiteral(" in:\n") + result.out));
}

// Qt's own options reach Qt: with no display, the program lives only because
// -platform offscreen was obeyed.
void CommandLineTest::runsWithQtOptions()
{
    QProcess process;
    process.setProcessEnvironment(environment({QStringLiteral("LANG=C")}));
    process.start(QStringLiteral(PROGRAM_PATH),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                   QStringLiteral("fusion")});
    QVERIFY(process.waitForStarted());
    const bool ended = process.waitForFinished(3000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    QVERIFY2(!ended, process.readAllStandardError().constData());
}

void CommandLineTest::manualPagesListHelpOptions_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("lang");
    QTest::newRow("English") << "computer-architecture.1.in" << "OPTIONS" << "LANG=C";
    QTest::newRow("Russian") << "ru/computer-architecture.1.in" << "ПАРАМЕТРЫ" << "LANG=ru_RU.UTF-8";
}

void CommandLineTest::manualPagesListHelpOptions()
{
    QFETCH(QString, page);
    QFETCH(QString, section);
    QFETCH(QString, lang);

    QFile file(QStringLiteral(MAN_DIR "/") + page);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QSet<QString> inPage = manOptions(QString::fromUtf8(file.readAll()), section);

    const Run help = run({QStringLiteral("--help")}, {lang});
    QCOMPARE(help.exitCode, 0);
    const QSet<QString> inHelp = helpOptions(help.out);
    QVERIFY(inHelp.contains(QStringLiteral("--help")));

    QStringList pageList = inPage.values();
    QStringList helpList = inHelp.values();
    pageList.sort();
    helpList.sort();
    QCOMPARE(pageList, helpList);
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_commandline.moc"
