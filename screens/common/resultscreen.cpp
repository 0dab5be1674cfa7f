#include "screens/common/resultscreen.h"

#include "app/journalsession.h"
#include "app/navigation.h"
#include "app/sharedstate.h"
#include "toolkit/formbutton.h"

#include <QLabel>
#include <QShowEvent>

using namespace toolkit;

namespace {

constexpr ColorRef kBlack = 0x00000000u;
constexpr ColorRef kWhite = 0x00FFFFFFu;
constexpr ColorRef kExitButton = 0x008080FFu;
constexpr ColorRef kHomeButton = 0x00C0FFC0u;

ControlDesc text(const char *name, ControlRect rect, const char *caption, TextAlign align,
                 ColorRef colour = kWhite)
{
    return {.kind = ControlKind::Label, .name = name, .rect = rect, .text = caption,
            .font = kComic18, .align = align, .fg = colour, .bg = kBlack};
}

} // namespace

ScreenLayout ResultScreen::layoutOf(const ResultScreenTable &t, const Style &style)
{
    return {
        {.name = t.name, .caption = style.caption, .clientWidth = t.clientWidth,
         .clientHeight = t.clientHeight, .background = kBlack},
        {
            {.kind = ControlKind::Picture, .name = "Image1", .rect = t.image,
             .picture = {.asset = t.smiley, .pxWidth = 500, .pxHeight = 500, .stretch = true,
                         .accessibleName = t.smileyName,
                         .accessibleDescription = t.smileyDescription}},
            text("l1", t.l1, "", TextAlign::Centre),
            text("Label2", t.label2, "Вы набрали", TextAlign::Left),
            text("l2", t.l2, "", TextAlign::Centre),
            text("Label3", t.label3, "балла (ов).", TextAlign::Left),
            text("Label1", t.label1, t.mark, TextAlign::Centre, kHighlightText),
            {.kind = ControlKind::Button, .name = "C1", .rect = t.c1, .text = "Выход",
             .font = kComic1425, .bg = kExitButton, .tab = style.c1Tab},
            {.kind = ControlKind::Button, .name = "command1", .rect = t.command1,
             .text = "На главную страницу", .font = kComic12, .bg = kHomeButton,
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

ResultScreen::ResultScreen(const ResultScreenTable &table, const Style &style)
    : Screen(layoutOf(table, style))
{
    connect(button(QStringLiteral("command1")), &FormButton::clicked, this,
            [this] { command1_Click(); });
    connect(button(QStringLiteral("C1")), &FormButton::clicked, this, &ResultScreen::C1_Click);
}

void ResultScreen::formLoad()
{
    label(QStringLiteral("l1"))->setText(shared().PupilName);
    label(QStringLiteral("l2"))->setText(QString::number(score()));
}

// The same screen serves every attempt that earns its mark, so each showing
// brings the name and score of that moment.
void ResultScreen::showEvent(QShowEvent *event)
{
    formLoad();
    if (!event->spontaneous())
        journalResult(testNumber(), score(), mark(), details());
    Screen::showEvent(event);
}

int ResultScreen::mark() const
{
    const QString name = screenName().toLower();
    if (name.startsWith(QLatin1String("five")))
        return 5;
    if (name.startsWith(QLatin1String("four")))
        return 4;
    if (name.startsWith(QLatin1String("three")))
        return 3;
    return 2;
}

void ResultScreen::C1_Click()
{
    exitConfirmation();
}
