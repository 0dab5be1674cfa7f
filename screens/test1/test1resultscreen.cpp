#include "screens/test1/test1resultscreen.h"

#include "app/navigation.h"
#include "app/sharedstate.h"
#include "toolkit/formbutton.h"

#include <QLabel>

using namespace toolkit;

namespace {

constexpr ColorRef kBlack = 0x00000000u;
constexpr ColorRef kWhite = 0x00FFFFFFu;
constexpr ColorRef kExitButton = 0x008080FFu;
constexpr ColorRef kHomeButton = 0x00C0FFC0u;

struct ResultScreenTable {
    const char *name;
    int clientWidth;
    int clientHeight;
    const char *picture;
    const char *pictureDescription;
    const char *mark;
    ControlRect image, l1, label2, l2, label3, label1, c1, command1;
};

const ResultScreenTable kResultScreens[] = {
    {"two", 5985, 7755, "smiley-angry.jpg",
     "Сердитый кричащий жёлтый смайлик: нахмуренные брови, широко открытый рот",
     "Ваша отметка - 2. Открываем тетрадь и учим, учим, учим...",
     {1080, 360, 3900, 3660}, {240, 3840, 5535, 735}, {480, 4560, 2055, 735},
     {2640, 4560, 735, 735}, {3480, 4560, 2055, 735}, {240, 5400, 5535, 1215},
     {1320, 6720, 1695, 855}, {3240, 6720, 1695, 855}},
    {"Three", 5955, 7725, "smiley-bored.jpg",
     "Скучающий жёлтый смайлик с тяжёлыми опущенными веками и кривым ртом",
     "Ваша отметка - 3. Открываем тетрадь и учим, учим, учим...",
     {1080, 120, 3900, 3660}, {240, 3720, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {360, 5400, 5415, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
    {"Four", 5955, 7725, "smiley-contented.jpg",
     "Довольный жёлтый смайлик с широко открытыми глазами и небольшой сомкнутой улыбкой",
     "Ваша отметка - 4. Недурно, но можно было бы и лучше.",
     {1080, 360, 3900, 3660}, {240, 3840, 5535, 735}, {480, 4920, 2055, 735},
     {2640, 4920, 735, 735}, {3480, 4920, 2055, 735}, {600, 5640, 5055, 1095},
     {1200, 6720, 1695, 855}, {3240, 6720, 1695, 855}},
    {"five", 5955, 7725, "smiley-laughing.jpg",
     "Смеющийся жёлтый смайлик с широко открытыми глазами и широкой открытой улыбкой",
     "Ваша отметка - 5. Так держать!!!",
     {1080, 120, 3900, 3660}, {240, 3840, 5535, 735}, {480, 4560, 2055, 735},
     {2640, 4560, 735, 735}, {3480, 4560, 2055, 735}, {1320, 5400, 3135, 1095},
     {1080, 6600, 1695, 855}, {3120, 6600, 1695, 855}},
};

const ResultScreenTable *findTable(const QString &name)
{
    for (const ResultScreenTable &table : kResultScreens) {
        if (name == QString::fromLatin1(table.name))
            return &table;
    }
    return nullptr;
}

} // namespace

bool Test1ResultScreen::isResultScreen(const QString &name)
{
    return findTable(name) != nullptr;
}

ScreenLayout Test1ResultScreen::layout(const QString &name)
{
    const ResultScreenTable *table = findTable(name);
    Q_ASSERT_X(table, "Test1ResultScreen::layout", qPrintable(name));
    if (!table)
        table = &kResultScreens[0];
    const ResultScreenTable &t = *table;
    return {
        {.name = t.name, .caption = "Отметка", .clientWidth = t.clientWidth,
         .clientHeight = t.clientHeight, .background = kBlack},
        {
            {.kind = ControlKind::Picture, .name = "Image1", .rect = t.image,
             .picture = {.asset = t.picture, .pxWidth = 500, .pxHeight = 500, .stretch = true,
                         .accessibleName = "Смайлик", .accessibleDescription = t.pictureDescription}},
            {.kind = ControlKind::Label, .name = "l1", .rect = t.l1, .font = kComic18,
             .align = TextAlign::Centre, .fg = kWhite, .bg = kBlack},
            {.kind = ControlKind::Label, .name = "Label2", .rect = t.label2, .text = "Вы набрали",
             .font = kComic18, .fg = kWhite, .bg = kBlack},
            {.kind = ControlKind::Label, .name = "l2", .rect = t.l2, .font = kComic18,
             .align = TextAlign::Centre, .fg = kWhite, .bg = kBlack},
            {.kind = ControlKind::Label, .name = "Label3", .rect = t.label3, .text = "балла (ов).",
             .font = kComic18, .fg = kWhite, .bg = kBlack},
            {.kind = ControlKind::Label, .name = "Label1", .rect = t.label1, .text = t.mark,
             .font = kComic18, .align = TextAlign::Centre, .fg = kHighlightText, .bg = kBlack},
            {.kind = ControlKind::Button, .name = "C1", .rect = t.c1, .text = "Выход",
             .font = kComic1425, .bg = kExitButton, .tab = 1},
            {.kind = ControlKind::Button, .name = "command1", .rect = t.command1,
             .text = "На главную страницу", .font = kComic12, .bg = kHomeButton, .tab = 2},
        },
    };
}

Test1ResultScreen::Test1ResultScreen(const QString &name)
    : Screen(layout(name))
{
    connect(button(QStringLiteral("command1")), &FormButton::clicked, this,
            &Test1ResultScreen::command1_Click);
    connect(button(QStringLiteral("C1")), &FormButton::clicked, this, &Test1ResultScreen::C1_Click);
}

void Test1ResultScreen::formLoad()
{
    label(QStringLiteral("l1"))->setText(shared().PupilName);
    label(QStringLiteral("l2"))->setText(QString::number(shared().Test1Score));
}

// The same screen serves every attempt that earns its mark, so each showing
// brings the current name and score.
void Test1ResultScreen::showEvent(QShowEvent *event)
{
    formLoad();
    Screen::showEvent(event);
}

void Test1ResultScreen::command1_Click()
{
    shared().Test1Score = 0;
    navigate(this, QStringLiteral("f1"));
}

void Test1ResultScreen::C1_Click()
{
    exitConfirmation();
}
