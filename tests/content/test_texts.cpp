// Every text the program shows, as a pupil sees it: the window captions, the
// labels, buttons, check boxes, options and list items of every screen, and
// the message boxes. Each word is spelled right (hunspell with the Russian and
// English dictionaries, and the program's own words in programwords.txt), and
// each text is set right (dashes, decimal commas, units, spaces, capitals,
// brackets). The word after a result screen's score agrees with the score.
// What a screen reader says of the windows, controls and pictures is spelled
// right too, with ё where it is said.

#include "support/testsupport.h"

#include "app/journalsession.h"
#include "app/navigation.h"
#include "app/reportlauncher.h"
#include "program/reportcommand.h"
#include "program/translations.h"
#include "screens/common/resultscreen.h"
#include "screens/shell/registration.h"
#include "toolkit/screen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// One text as the program shows it: where, and what.
struct ShownText {
    QString place; // "screen.control"
    QString text;
};

const QString kMessageBoxes = QStringLiteral("message boxes");

// The window caption and every control's text of one screen, as built.
QList<ShownText> screenTexts(const toolkit::Screen *screen)
{
    const QString name = screen->screenName();
    QList<ShownText> texts{{name + QStringLiteral(" (window caption)"), screen->windowTitle()}};
    for (const toolkit::ControlDesc &desc : screen->layout().controls) {
        const QString control = QString::fromUtf8(desc.name);
        const QWidget *widget = screen->control(control);
        const QString place = name + QLatin1Char('.') + control;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            texts.append({place, label->text()});
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            texts.append({place, button->text()});
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int item = 0; item < combo->count(); ++item)
                texts.append({QStringLiteral("%1 item %2").arg(place).arg(item + 1),
                              combo->itemText(item)});
        }
    }
    return texts;
}

// What a screen reader says of the window and of each control and picture
// besides its text: their accessible names and descriptions.
QList<ShownText> spokenTexts(const toolkit::Screen *screen)
{
    const QString name = screen->screenName();
    QList<ShownText> texts;
    const auto add = [&texts](const QString &place, const QWidget *widget) {
        if (!widget->accessibleName().isEmpty())
            texts.append({place + QStringLiteral(" (accessible name)"), widget->accessibleName()});
        if (!widget->accessibleDescription().isEmpty())
            texts.append({place + QStringLiteral(" (accessible description)"), widget->accessibleDescription()});
    };
    add(name, screen);
    for (const toolkit::ControlDesc &desc : screen->layout().controls) {
        const QString control = QString::fromUtf8(desc.name);
        add(name + QLatin1Char('.') + control, screen->control(control));
    }
    return texts;
}

// The message boxes the program can show, as it shows them.
QList<ShownText> messageBoxTexts(FakeDesktop &desktop)
{
    desktop.boxes.clear();
    exitConfirmation();
    for (const RegistrationError error : {RegistrationError::NoName, RegistrationError::NoClassNumber})
        desktop.messageBox(registrationErrorPrompt(error), toolkit::kWarningBox,
                           QString::fromUtf8(kRegistrationErrorTitle));
    // The journal's warning, for a folder that does not exist; its path is
    // the teacher's, not the program's text.
    const QString path = QStringLiteral("/nonexistent-folder/journal.csv");
    {
        JournalSession journal;
        journal.setPath(path);
        journal.check();
        const qsizetype before = desktop.boxes.size();
        // Said from the journal's own thread: a missing box leaves its text
        // out of the list, which the test then misses.
        if (!QTest::qWaitFor([&] { return desktop.boxes.size() > before; }))
            qWarning("the journal's message never came");
    }
    // The report from the menu, started without a terminal: no journal set, a
    // journal not there, then the other outcomes' texts in the same box.
    const Translations russian(QLocale(QLocale::Russian));
    openReportFromMenu(QString(), false, true);
    openReportFromMenu(path, false, true);
    for (const ReportOutcome::Result result : {ReportOutcome::JournalUnreadable,
                                               ReportOutcome::NotWritten, ReportOutcome::NotOpened}) {
        ReportOutcome outcome;
        outcome.result = result;
        outcome.journal = outcome.page = path;
        outcome.reason = QStringLiteral("Permission denied");
        desktop.messageBox(reportOutcomeText(outcome), toolkit::kWarningBox,
                           desktop.boxes.constLast().title);
    }

    QList<ShownText> texts;
    for (const FakeDesktop::Box &box : std::as_const(desktop.boxes)) {
        const QString place = kMessageBoxes + QStringLiteral(" «%1»").arg(box.title);
        texts.append({place + QStringLiteral(" (title)"), box.title});
        // The path with the space before it, where it stands after a word.
        texts.append({place, QString(box.prompt).remove(QLatin1Char(' ') + path).remove(path)});
    }
    return texts;
}

// The program's own words, without the comments.
QSet<QString> programWords()
{
    QFile file(QStringLiteral(PROGRAM_WORDS_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QSet<QString> words;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
            words.insert(word);
    }
    return words;
}

// Words, with the parts of a hyphenated word as one: "CD-ROM", "ТВ-тюнер".
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:-[\\p{L}\\p{N}]+)*"));
    QStringList words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();)
        words.append(it.next().captured());
    return words;
}

// What a dictionary has to know: a part of a word with no digit ("T2", "A0",
// "1970-х" are numbers and names) and more than one letter.
bool needsDictionary(const QString &part)
{
    static const QRegularExpression digit(QStringLiteral("\\p{N}"));
    return part.size() > 1 && !part.contains(digit);
}

bool isOwnWord(const QString &word, const QSet<QString> &own)
{
    return own.contains(word) || own.contains(word.left(1).toLower() + word.mid(1));
}

// The words hunspell does not know, or an error that says why it could not tell.
struct SpellResult {
    QSet<QString> unknown;
    QString error;
};

SpellResult askHunspell(const QSet<QString> &words)
{
    // Debian's dictionaries only: no other dictionary folder, no personal
    // dictionary of whoever runs the test.
    QProcess hunspell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("DICPATH"), QStringLiteral("/usr/share/hunspell"));
    hunspell.setProcessEnvironment(environment);
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-i"), QStringLiteral("UTF-8"), QStringLiteral("-p"),
                    QStringLiteral("/dev/null"), QStringLiteral("-d"), QStringLiteral("ru_RU,en_US"),
                    QStringLiteral("-l")});
    if (!hunspell.waitForStarted())
        return {{}, QStringLiteral("hunspell does not start (Debian packages hunspell, "
                                   "hunspell-ru, hunspell-en-us)")};
    hunspell.write(QStringList(words.begin(), words.end()).join(QLatin1Char('\n')).toUtf8());
    hunspell.write("\n");
    hunspell.closeWriteChannel();
    if (!hunspell.waitForFinished(120000))
        return {{}, QStringLiteral("hunspell did not finish")};
    const QString errors = QString::fromUtf8(hunspell.readAllStandardError()).trimmed();
    if (hunspell.exitStatus() != QProcess::NormalExit || hunspell.exitCode() != 0 || !errors.isEmpty())
        return {{}, QStringLiteral("hunspell failed: ") + errors};
    SpellResult result;
    const QString output = QString::fromUtf8(hunspell.readAllStandardOutput());
    for (const QString &line : output.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            result.unknown.insert(line.trimmed());
    return result;
}

// Checks every word of these texts at once; returns "place: word" for each
// unknown word.
SpellResult misspellings(const QList<ShownText> &texts, const QSet<QString> &own)
{
    QSet<QString> asked;
    for (const ShownText &shown : texts)
        for (const QString &word : wordsOf(shown.text))
            if (!isOwnWord(word, own))
                for (const QString &part : word.split(QLatin1Char('-')))
                    if (needsDictionary(part) && !isOwnWord(part, own))
                        asked.insert(part);
    if (asked.isEmpty())
        return {};
    const SpellResult answer = askHunspell(asked);
    if (!answer.error.isEmpty())
        return answer;
    SpellResult found;
    for (const ShownText &shown : texts)
        for (const QString &word : wordsOf(shown.text))
            for (const QString &part : word.split(QLatin1Char('-')))
                if (answer.unknown.contains(part) && !isOwnWord(word, own))
                    found.unknown.insert(QStringLiteral("%1: %2").arg(shown.place, part));
    return found;
}

// How the program sets a text: each rule is a pattern its texts never match.
struct TypographyRule {
    const char *rule;
    const char *fault;
};

const TypographyRule kTypographyRules[] = {
    // The «с» of a unit such as «Мбит/с» is no word of its own.
    {"a one-letter word keeps to the next word (U+00A0)", "(?<![\\p{L}\\p{N}/])[вксиаоуяВКСИАОУЯ] "},
    {"a dash is an em dash (—), not a hyphen", "(?:^|[ \\x{00A0}])-\\s"},
    // A version number keeps its point: «USB 2.0».
    {"a decimal comma", "(?<!USB\\x{00A0})\\d\\.\\d"},
    {"bytes are «КБ», «МБ», «ГБ», «ТБ»", "(?<!\\p{L})[КМГТ]б(?!\\p{L})"},
    {"a number keeps to its unit (U+00A0)", "\\d (?:[КМГТ]Б|[кМГ]бит)(?!\\p{L})"},
    // Runs of spaces before a full stop leave room for an exponent drawn by a
    // label of its own (the touchpad's "см²").
    {"one space between words", "(?<=\\S)[ \\x{00A0}]{2,}(?=[^\\s.])"},
    {"a sentence starts with a capital letter", "(?<!англ|греч)[.!?][ \\x{00A0}]+\\p{Ll}"},
    {"«Для того чтобы» opening a sentence keeps together",
     "(?:^|[.!?][ \\x{00A0}]+)Для того, чтобы"},
    // Slips in agreement that were once made here.
    {"ОЗУ, the device, is «его»", "ОЗУ[^.!?]*(?<!\\p{L})её(?!\\p{L})"},
    {"«колонки» are «устройства»", "(?<!\\p{L})[Кк]олонки — устройство(?!\\p{L})"},
};

// Words spelled with е where ё is said, once found in the program; hunspell
// takes both spellings.
const TypographyRule kYoRules[] = {
    {"ё in «разъём»", "(?<!\\p{L})[Рр]азъем"},
    {"ё in «чёрный»", "(?<![\\p{L}])[Чч]ерн(?:ый|ая|ое|ые|ого|ой|ую|ым|ых|ыми|о-)"},
};

// Where a text breaks these rules: "rule: …context…" for each.
template<std::size_t N>
QStringList ruleFaults(const QString &text, const TypographyRule (&rules)[N])
{
    QStringList faults;
    for (const auto &[rule, fault] : rules) {
        const QRegularExpression pattern(QString::fromUtf8(fault));
        Q_ASSERT(pattern.isValid());
        for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString context = text.mid(qMax(0, int(match.capturedStart()) - 20), 40);
            faults.append(QStringLiteral("%1: …%2…").arg(QString::fromUtf8(rule), context));
        }
    }
    return faults;
}

// The faults of one text: "rule: …context…" for each.
QStringList typographyFaults(const QString &text)
{
    QStringList faults = ruleFaults(text, kTypographyRules) + ruleFaults(text, kYoRules);
    // Brackets and quotes are closed; a question's number "1)" and the smile
    // "=)" open none.
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\)"));
    const QString body = QString(text).remove(number).remove(QStringLiteral("=)"));
    for (const auto &[open, close] : {std::pair{u'(', u')'}, std::pair{u'«', u'»'}})
        if (body.count(QChar(open)) != body.count(QChar(close)))
            faults.append(QStringLiteral("brackets are closed: %1 «%2», %3 «%4» in “%5”")
                              .arg(body.count(QChar(open))).arg(QChar(open))
                              .arg(body.count(QChar(close))).arg(QChar(close)).arg(text));
    return faults;
}

} // namespace

class TextsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void checksCatchFaults_data();
    void checksCatchFaults();
    void spelling_data();
    void spelling();
    void typography_data();
    void typography();
    void pointsWordAgrees_data();
    void pointsWordAgrees();
    void resultScreenSaysTheWord_data();
    void resultScreenSaysTheWord();
    void spokenTextsSayYo_data();
    void spokenTextsSayYo();

private:
    void addPlaceRows();
    QSet<QString> m_own;
    QHash<QString, QList<ShownText>> m_texts; // by screen, and the message boxes
    QHash<QString, QList<ShownText>> m_spoken; // by screen
    QSet<QString> m_misspelt;                 // "place: word"
    QString m_spellError;
};

void TextsTest::initTestCase()
{
    m_own = programWords();
    QVERIFY2(!m_own.isEmpty(), PROGRAM_WORDS_FILE);

    ProgramFixture program;
    QList<ShownText> all;
    for (const QString &name : allScreenNames()) {
        m_texts.insert(name, screenTexts(program.screen(name)));
        m_spoken.insert(name, spokenTexts(program.screen(name)));
        all += m_texts.value(name) + m_spoken.value(name);
    }
    m_texts.insert(kMessageBoxes, messageBoxTexts(program.desktop));
    all += m_texts.value(kMessageBoxes);
    QVERIFY(m_texts.value(kMessageBoxes).size() >= 8);

    const SpellResult result = misspellings(all, m_own);
    m_spellError = result.error;
    m_misspelt = result.unknown;
}

// The checks themselves find a planted fault: a misspelt word, a word no
// dictionary knows, and each typography rule broken once.
void TextsTest::checksCatchFaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("misspelt");  // the unknown word, or empty
    QTest::addColumn<QString>("typography"); // the start of the rule broken, or empty

    QTest::newRow("right") << QStringLiteral("Шина управления и\u00a0шина данных, 4,7\u00a0ГБ.")
                           << QString() << QString();
    QTest::newRow("misspelt") << QStringLiteral("Шина упраления.") << QStringLiteral("упраления") << QString();
    QTest::newRow("misspelt part of a hyphenated word")
        << QStringLiteral("Ди-ви-ди, флеш-памть.") << QStringLiteral("памть") << QString();
    QTest::newRow("a word of the program's own") << QStringLiteral("Тачпад, ТВ-тюнер и\u00a0Wi-Fi.")
                                                << QString() << QString();
    QTest::newRow("hyphen as a dash") << QStringLiteral("Модем - устройство.") << QString()
                                      << QStringLiteral("a dash");
    QTest::newRow("decimal point") << QStringLiteral("Объём 1.44\u00a0МБ.") << QString()
                                   << QStringLiteral("a decimal comma");
    QTest::newRow("Гб") << QStringLiteral("Около 16\u00a0Гб.") << QStringLiteral("Гб") << QStringLiteral("bytes");
    QTest::newRow("unit apart") << QStringLiteral("Около 16 ГБ.") << QString()
                                << QStringLiteral("a number keeps");
    QTest::newRow("double space") << QStringLiteral("Из каких  устройств") << QString()
                                  << QStringLiteral("one space");
    QTest::newRow("one-letter word") << QStringLiteral("Слот в материнской плате") << QString()
                                     << QStringLiteral("a one-letter word");
    QTest::newRow("small letter") << QStringLiteral("Есть шарик. при движении") << QString()
                                  << QStringLiteral("a sentence");
    QTest::newRow("bracket left open") << QStringLiteral("CD (Compact Disc") << QString()
                                       << QStringLiteral("brackets");
    QTest::newRow("a version") << QStringLiteral("Кабель USB\u00a02.0.") << QString() << QString();
    QTest::newRow("Для того, чтобы") << QStringLiteral("Шина есть. Для того, чтобы читать.") << QString()
                                     << QStringLiteral("«Для того чтобы»");
    QTest::newRow("inside a sentence") << QStringLiteral("Нужен адрес для того, чтобы читать.")
                                       << QString() << QString();
    QTest::newRow("ОЗУ … её") << QStringLiteral("Основная характеристика ОЗУ — её объём.") << QString()
                              << QStringLiteral("ОЗУ");
    QTest::newRow("ОЗУ, память … её") << QStringLiteral("ОЗУ — память. Её объём велик.") << QString()
                                      << QString();
    QTest::newRow("колонки … устройство") << QStringLiteral("Колонки — устройство для звука.") << QString()
                                          << QStringLiteral("«колонки»");
    QTest::newRow("разъем") << QStringLiteral("Мышь с\u00a0разъемом USB.") << QString()
                            << QStringLiteral("ё in «разъём»");
    QTest::newRow("Черный") << QStringLiteral("Черный джойстик.") << QString()
                            << QStringLiteral("ё in «чёрный»");
}

void TextsTest::checksCatchFaults()
{
    QFETCH(QString, text);
    QFETCH(QString, misspelt);
    QFETCH(QString, typography);

    const SpellResult spelling = misspellings({{QStringLiteral("planted"), text}}, m_own);
    QVERIFY2(spelling.error.isEmpty(), qPrintable(spelling.error));
    const QSet<QString> expected = misspelt.isEmpty() ? QSet<QString>()
                                                       : QSet<QString>{QStringLiteral("planted: ") + misspelt};
    QCOMPARE(spelling.unknown, expected);

    const QStringList faults = typographyFaults(text);
    if (typography.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(faults.size(), 1);
        QVERIFY2(faults.first().startsWith(typography), qPrintable(faults.first()));
    }
}

void TextsTest::addPlaceRows()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : allScreenNames())
        QTest::newRow(qPrintable(name)) << name;
    QTest::newRow(qPrintable(kMessageBoxes)) << kMessageBoxes;
}

void TextsTest::spelling_data()
{
    addPlaceRows();
}

void TextsTest::spelling()
{
    QFETCH(QString, screen);
    QVERIFY2(m_spellError.isEmpty(), qPrintable(m_spellError));
    QVERIFY(!m_texts.value(screen).isEmpty());

    QStringList found;
    for (const QString &fault : std::as_const(m_misspelt))
        for (const ShownText &shown : m_texts.value(screen) + m_spoken.value(screen))
            if (fault.startsWith(shown.place + QStringLiteral(": ")) && !found.contains(fault))
                found.append(fault);
    found.sort();
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("unknown words:\n") + found.join(QLatin1Char('\n'))));
}

void TextsTest::typography_data()
{
    addPlaceRows();
}

void TextsTest::typography()
{
    QFETCH(QString, screen);
    QStringList found;
    for (const ShownText &shown : m_texts.value(screen))
        for (const QString &fault : typographyFaults(shown.text))
            found.append(shown.place + QStringLiteral(": ") + fault);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TextsTest::pointsWordAgrees_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("word");
    const struct {
        int score;
        const char *word;
    } rows[] = {
        {0, "баллов"}, {1, "балл"}, {2, "балла"}, {4, "балла"}, {5, "баллов"}, {7, "баллов"},
        {11, "баллов"}, {12, "баллов"}, {14, "баллов"}, {21, "балл"}, {22, "балла"},
        {-1, "балл"}, {-2, "балла"}, {-5, "баллов"}, {-12, "баллов"}, {111, "баллов"}, {101, "балл"},
    };
    for (const auto &row : rows)
        QTest::addRow("%d", row.score) << row.score << QString::fromUtf8(row.word);
}

void TextsTest::pointsWordAgrees()
{
    QFETCH(int, score);
    QFETCH(QString, word);
    QCOMPARE(pointsWord(score), word);
}

// Each showing of a result screen says the word for the score of that moment.
void TextsTest::resultScreenSaysTheWord_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("scoreBefore");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("shown");
    QTest::newRow("test 1, 1") << "two" << 3 << 1 << "балл.";
    QTest::newRow("test 1, 2") << "two" << 0 << 2 << "балла.";
    QTest::newRow("test 1, 5") << "Four" << 6 << 5 << "баллов.";
    QTest::newRow("test 2, −1") << "two2" << 2 << -1 << "балл.";
    QTest::newRow("test 2, 0") << "two2" << 3 << 0 << "баллов.";
    QTest::newRow("test 2, 12") << "five2" << 11 << 12 << "баллов.";
}

void TextsTest::resultScreenSaysTheWord()
{
    QFETCH(QString, screen);
    QFETCH(int, scoreBefore);
    QFETCH(int, score);
    QFETCH(QString, shown);

    ProgramFixture program;
    QVERIFY(program.startRegistered());
    const auto setScore = [&](int value) { setResultScore(screen, value); };
    setScore(scoreBefore);
    navigate(program.screen(QStringLiteral("f1")), screen);
    toolkit::Screen *result = program.screen(screen);
    navigate(result, QStringLiteral("f1"));
    setScore(score);
    navigate(program.screen(QStringLiteral("f1")), screen);

    QCOMPARE(result->label(QStringLiteral("l2"))->text(), QString::number(score));
    QCOMPARE(result->label(QStringLiteral("Label3"))->text(), shown);
    const QString sentence = QStringLiteral("Вы набрали %1 %2").arg(score).arg(shown);
    QVERIFY2(result->accessibleDescription().contains(sentence), qPrintable(result->accessibleDescription()));
}

// A screen reader says ё where the screen shows it: the accessible names and
// descriptions keep to the words the program once wrote with е.
void TextsTest::spokenTextsSayYo_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : allScreenNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TextsTest::spokenTextsSayYo()
{
    QFETCH(QString, screen);
    QStringList found;
    for (const ShownText &spoken : m_spoken.value(screen))
        for (const QString &fault : ruleFaults(spoken.text, kYoRules))
            found.append(spoken.place + QStringLiteral(": ") + fault);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TextsTest)
#include "test_texts.moc"
