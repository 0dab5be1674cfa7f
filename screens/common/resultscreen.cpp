#include "screens/common/resultscreen.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "screens/common/palette.h"
#include "toolkit/formbutton.h"

#include <QLabel>
#include <QShowEvent>

#include <cstdlib>

using namespace toolkit;

namespace {

ControlDesc text(const char *name, ControlRect rect, const char *caption, TextAlign align,
                 ColorRef colour = palette::kResultText)
{
    return {.kind = ControlKind::Label, .name = name, .rect = rect, .text = caption,
            .font = kComic18, .align = align, .fg = colour, .bg = palette::kResultBackground};
}

// What the screen says, as one sentence: "Иванов Иван. Вы набрали 12 баллов.
// Ваша отметка — 5. Так держать!!!"
QString resultSentence(const QString &pupil, int score, const ScreenLayout &layout)
{
    QString mark;
    for (const ControlDesc &desc : layout.controls)
        if (qstrcmp(desc.name, "Label1") == 0)
            mark = QString::fromUtf8(desc.text);
    return QStringLiteral("%1. Вы набрали %2 %3. %4").arg(pupil).arg(score).arg(pointsWord(score), mark);
}

} // namespace

QString pointsWord(int score)
{
    const int last = std::abs(score) % 10;
    const int lastTwo = std::abs(score) % 100;
    if (last == 1 && lastTwo != 11)
        return QStringLiteral("балл");
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return QStringLiteral("балла");
    return QStringLiteral("баллов");
}

ScreenLayout ResultScreen::layoutOf(const ResultScreenTable &t, const Style &style)
{
    return {
        {.name = t.name, .caption = style.caption, .clientWidth = t.clientWidth,
         .clientHeight = t.clientHeight, .background = palette::kResultBackground,
         .accessibleName = style.accessibleName},
        {
            {.kind = ControlKind::Picture, .name = "Image1", .rect = t.image,
             .picture = {.asset = t.smiley, .stretch = true,
                         .accessibleName = t.smileyName,
                         .accessibleDescription = t.smileyDescription}},
            text("l1", t.l1, "", TextAlign::Centre),
            text("Label2", t.label2, "Вы набрали", TextAlign::Left),
            text("l2", t.l2, "", TextAlign::Centre),
            text("Label3", t.label3, "баллов.", TextAlign::Left),
            text("Label1", t.label1, t.markSentence, TextAlign::Centre, kHighlightText),
            {.kind = ControlKind::Button, .name = "C1", .rect = t.c1, .text = "Выход",
             .font = kComic1425, .bg = palette::kExitButton, .tab = style.c1Tab},
            {.kind = ControlKind::Button, .name = "command1", .rect = t.command1,
             .text = "На главную страницу", .font = kComic12, .bg = palette::kGoButton,
             .tab = style.command1Tab},
        },
    };
}

const ResultScreenTable *ResultScreen::find(std::span<const ResultScreenTable> tables,
                                             const QString &name)
{
    for (const ResultScreenTable &table : tables)
        if (name == QString::fromUtf8(table.name))
            return &table;
    return nullptr;
}

const ResultScreenTable *ResultScreen::withMark(std::span<const ResultScreenTable> tables, int mark)
{
    for (const ResultScreenTable &table : tables)
        if (table.mark == mark)
            return &table;
    return nullptr;
}

QStringList ResultScreen::namesOf(std::span<const ResultScreenTable> tables)
{
    QStringList names;
    for (const ResultScreenTable &table : tables)
        names << QString::fromUtf8(table.name);
    return names;
}

ResultScreen::ResultScreen(const ResultScreenTable &table, const Style &style)
    : Screen(layoutOf(table, style))
{
    connect(button(QStringLiteral("command1")), &FormButton::clicked, this,
            &ResultScreen::command1_Click);
    connect(button(QStringLiteral("C1")), &FormButton::clicked, this, [] { exitConfirmation(); });
}

void ResultScreen::formLoad()
{
    showResult();
}

void ResultScreen::setOutcome(const TestOutcome &outcome)
{
    m_outcome = outcome;
    showResult();
}

ResultScreen *ResultScreen::showOutcome(QWidget *from, const QString &resultScreen,
                                        const TestOutcome &outcome)
{
    auto *screen = qobject_cast<ResultScreen *>(ScreenRegistry::instance().screen(resultScreen));
    if (!screen) {
        qWarning("showOutcome: \"%s\" is no result screen", qUtf8Printable(resultScreen));
        return nullptr;
    }
    screen->setOutcome(outcome);
    navigate(from, resultScreen);
    return screen;
}

void ResultScreen::showResult()
{
    const int score = m_outcome.score;
    label(QStringLiteral("l1"))->setText(m_outcome.pupil.name);
    label(QStringLiteral("l2"))->setText(QString::number(score));
    label(QStringLiteral("Label3"))->setText(pointsWord(score) + QLatin1Char('.'));
    setAccessibleDescription(resultSentence(m_outcome.pupil.name, score, layout()));
}

void ResultScreen::command1_Click()
{
    m_outcome = {};
    emit backToMainMenu();
    navigate(this, QStringLiteral("f1"));
}


// The same screen serves every attempt that earns its mark, so each showing
// brings the name and score of that moment.
void ResultScreen::showEvent(QShowEvent *event)
{
    showResult();
    Screen::showEvent(event);
}
