#include "app/commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QLocale>

#include <algorithm>

#include <optional>

namespace {

const QString kProgram = QStringLiteral("computer-architecture");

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
#ifdef Q_OS_WIN
    // Windows sets none of them: its own language setting ("ru_RU") speaks.
    return QLocale::system().name();
#else
    return QString();
#endif
}

// The program's options, in the order --help lists them. Qt's parser builds
// its help and error texts in English and only with an application object, so
// both are written here.
class Options {
public:
    explicit Options(bool russian) : m_russian(russian)
    {
        // Qt's options are written with one dash (-platform offscreen).
        m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const QtOption &qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.takesValue)
                option.setValueName(QStringLiteral("value"));
            m_parser.addOption(option);
        }
    }

    QCommandLineOption add(const QStringList &names, const char *english, const char *russian,
                           const char *valueEnglish = nullptr, const char *valueRussian = nullptr)
    {
        QCommandLineOption option(names, tr(m_russian, english, russian));
        if (valueEnglish)
            option.setValueName(tr(m_russian, valueEnglish, valueRussian));
        m_parser.addOption(option);
        m_shown << option;
        return option;
    }

    QCommandLineParser &parser() { return m_parser; }

    QString usage() const
    {
        return tr(m_russian, "Usage: ", "Использование: ") + kProgram
            + tr(m_russian, " [options]", " [параметры]") + QLatin1Char('\n');
    }

    QString help() const
    {
        QStringList left;
        for (const QCommandLineOption &option : m_shown) {
            QStringList names;
            for (const QString &name : option.names())
                names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            QString entry = names.join(QStringLiteral(", "));
            if (!option.valueName().isEmpty())
                entry += QStringLiteral(" <") + option.valueName() + QLatin1Char('>');
            left << entry;
        }
        qsizetype width = 0;
        for (const QString &entry : left)
            width = std::max<qsizetype>(width, entry.size());

        QString text = usage()
            + tr(m_russian, "Computer architecture: a teaching program for school pupils.\n",
                 "Архитектура компьютера: обучающая программа для школьников.\n")
            + QLatin1Char('\n') + tr(m_russian, "Options:\n", "Параметры:\n");
        for (int i = 0; i < m_shown.size(); ++i)
            text += QStringLiteral("  ") + left[i].leftJustified(width + 2) + m_shown[i].description()
                + QLatin1Char('\n');
        text += QLatin1Char('\n')
            + tr(m_russian, "Qt's own options (-platform, -style and others) are accepted as well.\n",
                 "Принимаются и собственные параметры Qt (-platform, -style и другие).\n");
        return text;
    }

    // The parser's complaint, in the language of the messages.
    QString error() const
    {
        const QStringList unknown = m_parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return tr(m_russian, "unknown option '%1'", "неизвестный параметр «%1»").arg(unknown.first());
        // Its other complaints name the option as written: "Missing value
        // after '-platform'.", "Unexpected value after '--help'.".
        const QString text = m_parser.errorText();
        const QString option = text.section(QLatin1Char('\''), 1, 1);
        if (text.startsWith(QLatin1String("Missing value")))
            return tr(m_russian, "option '%1' needs a value", "у параметра «%1» нет значения").arg(option);
        if (text.startsWith(QLatin1String("Unexpected value")))
            return tr(m_russian, "option '%1' takes no value", "параметр «%1» не принимает значения")
                .arg(option);
        return text;
    }

private:
    bool m_russian;
    QCommandLineParser m_parser;
    QList<QCommandLineOption> m_shown;
};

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
    Options options(russian);

    // Each option is one line here, and one reading of it below.
    const QCommandLineOption help = options.add({QStringLiteral("h"), QStringLiteral("help")},
                                                "Show this help and exit.",
                                                "Показать эту справку и выйти.");
    const QCommandLineOption version = options.add({QStringLiteral("v"), QStringLiteral("version")},
                                                   "Show the version and exit.",
                                                   "Показать версию и выйти.");
    // The computer's own setting is in the system settings (journalsession.cpp):
    // a file on Linux, the registry on Windows, where the installer writes it.
#ifdef Q_OS_WIN
    const QCommandLineOption journal = options.add(
        {QStringLiteral("journal")},
        "Append every test result to the journal file PATH (CSV), typically in a folder "
        "shared by the room. Without it the value \"journal\" of the registry key "
        "HKEY_LOCAL_MACHINE\\Software\\computer-architecture is used (the installer writes "
        "it); without either, nothing is recorded.",
        "Записывать каждый результат теста в журнал PATH (CSV), обычно в папке, общей для "
        "всего класса. Без этого параметра берётся значение \"journal\" раздела реестра "
        "HKEY_LOCAL_MACHINE\\Software\\computer-architecture (его записывает программа "
        "установки); без обоих ничего не записывается.",
        "PATH", "PATH");
#else
    const QCommandLineOption journal = options.add(
        {QStringLiteral("journal")},
        "Append every test result to the journal file PATH (CSV), typically in a folder "
        "shared by the room. Without it the key \"journal\" of the system-wide settings "
        "file /etc/xdg/computer-architecture.conf is used; without either, nothing is "
        "recorded.",
        "Записывать каждый результат теста в журнал PATH (CSV), обычно в папке, общей для "
        "всего класса. Без этого параметра берётся ключ \"journal\" системного файла "
        "настроек /etc/xdg/computer-architecture.conf; без обоих ничего не записывается.",
        "PATH", "PATH");
#endif
    const QCommandLineOption report = options.add(
        {QStringLiteral("report")},
        "--report JOURNAL OUT.html: write the report of a journal as one HTML page "
        "and exit without opening a window. --report alone: the report of the journal "
        "used for the results (see --journal), written into the documents folder and "
        "opened in the browser.",
        "--report JOURNAL OUT.html: записать отчёт по журналу в одну страницу HTML "
        "и выйти, не открывая окна. Просто --report: отчёт по журналу, в который "
        "записываются результаты (см. --journal), записать в папку документов и открыть "
        "в браузере.",
        "JOURNAL", "JOURNAL");
    const QCommandLineOption zoom = options.add(
        {QStringLiteral("zoom")},
        "Size of the windows in percent, 50 to 300 (a projector, a whiteboard), or fit: as large "
        "as the screen allows. Without it the windows keep their size, smaller only where the "
        "screen is too small for them.",
        "Размер окон в процентах, от 50 до 300 (для проектора или интерактивной доски), или fit: "
        "во весь экран. Без этого параметра окна сохраняют свой размер и уменьшаются, только "
        "если не помещаются на экране.",
        "percent|fit", "проценты|fit");

    // --report last on the line, with no paths (as the menu entry runs it):
    // the parser would want a value after it, so it is taken off here.
    QStringList words = arguments;
    const bool reportAlone = words.size() > 1
        && (words.last() == QLatin1String("--report") || words.last() == QLatin1String("-report"));
    if (reportAlone)
        words.removeLast();

    QCommandLineParser &parser = options.parser();
    if (!parser.parse(words)) {
        result.run = false;
        result.exitCode = 2;
        result.errors = kProgram + QStringLiteral(": ") + options.error() + QLatin1Char('\n')
            + options.usage();
        return result;
    }
    if (parser.isSet(help)) {
        result.run = false;
        result.output = options.help();
        return result;
    }
    if (parser.isSet(version)) {
        result.run = false;
        result.output = kProgram + QLatin1Char(' ') + QStringLiteral(ARCH_VERSION) + QLatin1Char('\n')
            + tr(russian, "Computer architecture, a teaching program for school pupils; built with Qt %1.\n"
                          "Licence: GNU GPL version 3 or later.\n",
                 "Архитектура компьютера, обучающая программа для школьников; собрана с Qt %1.\n"
                 "Лицензия: GNU GPL версии 3 или более поздней.\n")
                  .arg(QStringLiteral(QT_VERSION_STR));
        return result;
    }
    result.journal = parser.value(journal);
    if (reportAlone && !parser.isSet(report) && parser.positionalArguments().isEmpty()) {
        result.reportFromSettings = true;
    } else if (reportAlone || parser.isSet(report)) {
        if (reportAlone || parser.positionalArguments().size() != 1) {
            result.run = false;
            result.exitCode = 2;
            result.errors = kProgram + QStringLiteral(": ")
                + tr(russian, "--report needs the journal and the page to write, "
                              "--report JOURNAL OUT.html, or nothing after it",
                     "для --report нужны журнал и файл отчёта, --report JOURNAL OUT.html, "
                     "или ничего после него")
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
            result.errors = kProgram + QStringLiteral(": ")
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
