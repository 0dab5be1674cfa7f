#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>

namespace {

// Qt's own command-line options: taken here so they are not refused, and
// left in argv for QApplication, which acts on them.
struct QtOption {
    const char *name;
    bool takesValue;
};

const QtOption kQtOptions[] = {
    {"platform", true},     {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},       {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"reverse", false},           {"session", true},
    {"style", true},        {"stylesheet", true},         {"widgetcount", false},
    {"display", true},      {"geometry", true},           {"name", true},
    {"title", true},        {"visual", true},             {"ncols", true},
    {"cmap", false},        {"im", true},                 {"inputstyle", true},
    {"nograb", false},      {"dograb", false},            {"sync", false},
    {"fn", true},           {"font", true},               {"bg", true},
    {"background", true},   {"fg", true},                 {"foreground", true},
    {"btn", true},          {"button", true},             {"testability", false},
};

QString tr(bool russian, const char *english, const char *russianText)
{
    return russian ? QString::fromUtf8(russianText) : QString::fromUtf8(english);
}

QString localeVariable()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return QString::fromLocal8Bit(value);
    }
    return QString();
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

} // namespace

bool russianMessages()
{
    return localeVariable().startsWith(QLatin1String("ru"));
}

CommandLine parseCommandLine(const QStringList &arguments, bool russian)
{
    CommandLine result;
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        tr(russian, "Computer architecture: a teaching program for school pupils.",
           "Архитектура компьютера: обучающая программа для школьников."));

    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  tr(russian, "Show this help and exit.",
                                     "Показать эту справку и выйти."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     tr(russian, "Show the version and exit.",
                                        "Показать версию и выйти."));
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        tr(russian,
           "Size of the windows in percent, 50 to 300 (a projector, a whiteboard), or fit: as large "
           "as the screen allows. Without it the windows keep their size, smaller only where the "
           "screen is too small for them.",
           "Размер окон в процентах, от 50 до 300 (для проектора или интерактивной доски), или fit: "
           "во весь экран. Без этого параметра окна сохраняют свой размер и уменьшаются, только "
           "если не помещаются на экране."),
        tr(russian, "percent|fit", "проценты|fit"));
    parser.addOption(help);
    parser.addOption(version);
    const QCommandLineOption journal(
        QStringLiteral("journal"),
        tr(russian,
           "Append every test result to the journal file PATH (CSV), typically in a folder "
           "shared by the room. Without it the key \"journal\" of the system-wide settings "
           "file /etc/xdg/computer-architecture.conf is used; without either, nothing is "
           "recorded.",
           "Записывать каждый результат теста в журнал PATH (CSV), обычно в папке, общей для "
           "всего класса. Без этого параметра берётся ключ \"journal\" системного файла "
           "настроек /etc/xdg/computer-architecture.conf; без обоих ничего не записывается."),
        QStringLiteral("PATH"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        tr(russian,
           "--report JOURNAL OUT.html: write the report of a journal as one HTML page "
           "and exit without opening a window.",
           "--report JOURNAL OUT.html: записать отчёт по журналу в одну страницу HTML "
           "и выйти, не открывая окна."),
        QStringLiteral("JOURNAL"));
    parser.addOption(journal);
    parser.addOption(report);
    parser.addOption(zoom);

    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QStringLiteral("computer-architecture");
    // Without an application object the parser cannot know the program's name.
    const auto helpText = [&] {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), program);
        return text;
    };
    if (!parser.parse(arguments)) {
        result.run = false;
        result.exitCode = 2;
        result.errors = program + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n')
            + helpText().section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n');
        return result;
    }
    if (parser.isSet(help)) {
        result.run = false;
        result.output = helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.run = false;
        result.output = program + QLatin1Char(' ') + QStringLiteral(ARCH_VERSION) + QLatin1Char('\n');
        return result;
    }
    result.journal = parser.value(journal);
    if (parser.isSet(report)) {
        if (parser.positionalArguments().size() != 1) {
            result.run = false;
            result.exitCode = 2;
            result.errors = program + QStringLiteral(": ")
                + tr(russian, "--report needs the journal and the page to write: "
                              "--report JOURNAL OUT.html",
                     "для --report нужны журнал и файл отчёта: --report JOURNAL OUT.html")
                + QLatin1Char('\n');
            return result;
        }
        result.reportJournal = parser.value(report);
        result.reportOut = parser.positionalArguments().front();
    }
    if (parser.isSet(zoom)) {
        const QString value = parser.value(zoom).trimmed();
        const std::optional<double> factor = zoomFactor(value);
        if (!factor) {
            result.run = false;
            result.exitCode = 2;
            result.errors = program + QStringLiteral(": ")
                + tr(russian, "--zoom takes a percentage from 50 to 300 or fit, not \"%1\"",
                     "--zoom принимает масштаб в процентах от 50 до 300 или fit, а не «%1»")
                      .arg(value)
                + QLatin1Char('\n');
            return result;
        }
        result.zoom = *factor;
    }
    return result;
}
