#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>

namespace {

const QString kProgram = QStringLiteral("computer-architecture");

QString readLocaleVariable()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return QString::fromLocal8Bit(value);
    }
#ifdef Q_OS_WIN
    // Windows sets none of them: its own language setting ("ru_RU") speaks.
    return QLocale::system().name();
#else
    return QString();
#endif
}

// Read once: the program may change the variables afterwards (useUtf8Locale()).
QString localeVariable()
{
    static const QString value = readLocaleVariable();
    return value;
}

// "fit", or a percentage from 50 to 300 ("150", "87.5", "150%"), as a factor.
std::optional<double> zoomFactor(QString value)
{
    if (value.compare(QLatin1String("fit"), Qt::CaseInsensitive) == 0)
        return kZoomFit;
    if (value.endsWith(QLatin1Char('%')))
        value.chop(1);
    bool ok = false;
    const double percent = value.toDouble(&ok);
    if (!ok || !(percent >= 50.0 && percent <= 300.0))
        return std::nullopt;
    return percent / 100.0;
}

// A run that ends at once with a complaint about the command line.
CommandLine refused(const QString &complaint, const QString &usage = QString())
{
    CommandLine result;
    result.run = false;
    result.exitCode = 2;
    result.errors = kProgram + QStringLiteral(": ") + complaint + QLatin1Char('\n') + usage;
    return result;
}

} // namespace

QLocale messagesLocale()
{
    // QLocale reads "ru_RU.UTF-8" as Russian, and "", "C", "C.UTF-8" and
    // "POSIX" as the C locale.
    return QLocale(localeVariable());
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // The options are written with one dash or two (-zoom 150, --zoom 150).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        CommandLine::tr("Computer architecture: a teaching program for school pupils."));

    // Each option is one line here, and one reading of it below.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  CommandLine::tr("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     CommandLine::tr("Show the version and exit."));
    // The computer's own setting is in the system settings (journalsession.cpp):
    // a file on Linux, the registry on Windows, where the installer writes it.
    const QCommandLineOption journal(
        QStringLiteral("journal"),
#ifdef Q_OS_WIN
        CommandLine::tr("Append every test result to the journal file PATH (CSV), typically in a "
                        "folder shared by the room. Without it the value \"journal\" of the "
                        "registry key HKEY_LOCAL_MACHINE\\Software\\computer-architecture is used "
                        "(the installer writes it); without either, nothing is recorded."),
#else
        CommandLine::tr("Append every test result to the journal file PATH (CSV), typically in a "
                        "folder shared by the room. Without it the key \"journal\" of the "
                        "system-wide settings file /etc/xdg/computer-architecture.conf is used; "
                        "without either, nothing is recorded."),
#endif
        QStringLiteral("PATH"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        CommandLine::tr("--report JOURNAL OUT.html: write the report of a journal as one HTML page "
                        "and exit without opening a window. --report alone: the report of the "
                        "journal used for the results (see --journal), written into the documents "
                        "folder and opened in the browser."),
        QStringLiteral("JOURNAL"));
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        CommandLine::tr("Size of the windows in percent, 50 to 300 (a projector, a whiteboard), or "
                        "fit: as large as the screen allows. Without it the windows keep their "
                        "size, smaller only where the screen is too small for them."),
        CommandLine::tr("percent|fit"));
    parser.addOptions({help, version, journal, report, zoom});

    // --report last on the line, with no paths (as the menu entry runs it):
    // the parser would want a value after it, so it is taken off here.
    QStringList words = arguments;
    const bool reportAlone = words.size() > 1
        && (words.last() == QLatin1String("--report") || words.last() == QLatin1String("-report"));
    if (reportAlone)
        words.removeLast();

    // Qt's parser says what is wrong, in the language of Qt's own translation,
    // and its help begins with the usage line.
    if (!parser.parse(words)) {
        const QString usage = parser.helpText().section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n');
        CommandLine result = refused(parser.errorText(), usage);
        result.unknownOptions = parser.unknownOptionNames();
        return result;
    }

    CommandLine result;
    if (parser.isSet(help)) {
        result.run = false;
        result.output = parser.helpText() + QLatin1Char('\n')
            + CommandLine::tr("Qt's own options (-platform, -style and others) are accepted as well.")
            + QLatin1Char('\n');
        return result;
    }
    if (parser.isSet(version)) {
        result.run = false;
        result.output = kProgram + QLatin1Char(' ') + QStringLiteral(ARCH_VERSION) + QLatin1Char('\n')
            + CommandLine::tr("Computer architecture, a teaching program for school pupils; built "
                              "with Qt %1.\nLicence: GNU GPL version 3 or later.\n")
                  .arg(QStringLiteral(QT_VERSION_STR));
        return result;
    }
    result.journal = parser.value(journal);
    if (reportAlone && !parser.isSet(report) && parser.positionalArguments().isEmpty()) {
        result.reportFromSettings = true;
    } else if (reportAlone || parser.isSet(report)) {
        if (reportAlone || parser.positionalArguments().size() != 1)
            return refused(CommandLine::tr("--report needs the journal and the page to write, "
                                           "--report JOURNAL OUT.html, or nothing after it"));
        result.reportJournal = parser.value(report);
        result.reportOut = parser.positionalArguments().front();
    }
    if (parser.isSet(zoom)) {
        const QString value = parser.value(zoom).trimmed();
        const std::optional<double> factor = zoomFactor(value);
        if (!factor)
            return refused(
                CommandLine::tr("--zoom takes a percentage from 50 to 300 or fit, not \"%1\"").arg(value));
        result.zoom = *factor;
    }
    return result;
}
