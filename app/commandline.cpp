#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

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
    parser.addOption(help);
    parser.addOption(version);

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
    return result;
}
