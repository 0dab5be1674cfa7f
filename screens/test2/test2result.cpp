#include "screens/test2/test2result.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/sharedstate.h"
#include "screens/test2/test2.h"
#include "toolkit/formbutton.h"
#include "toolkit/formpicture.h"

#include <QLabel>

using namespace toolkit;

namespace {

constexpr ColorRef kBlack = 0x00000000u;
constexpr ColorRef kWhite = 0x00FFFFFFu;

// What sets the four screens apart.
struct ResultScreen {
    const char *name;
    int clientWidth;
    int clientHeight;
    const char *sentence;
    const char *smiley;
    const char *smileyName;
    const char *smileyDescription;
    ControlRect image;
    ControlRect l1;
    ControlRect label2;
    ControlRect l2;
    ControlRect label3;
    ControlRect label1;
    ControlRect c1;
    ControlRect command1;
};

const ResultScreen kResultScreens[] = {
    {"five2", 5925, 7695, "Ваша отметка - 5. Так держать!!!", "smiley-laughing.jpg",
     "Смеющийся смайлик", "Жёлтый смайлик смеётся с широко открытым ртом",
     {960, 120, 3900, 3660}, {240, 3720, 5535, 735}, {600, 4680, 2055, 735},
     {2760, 4680, 735, 735}, {3600, 4680, 2055, 735}, {1440, 5400, 3135, 1095},
     {960, 6600, 1695, 855}, {3120, 6600, 1695, 855}},
    {"four2", 5925, 7695, "Ваша отметка - 4. Недурно, но можно было бы и лучше.",
     "smiley-contented.jpg", "Довольный смайлик", "Жёлтый смайлик с довольной сомкнутой улыбкой",
     {1200, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {480, 5520, 5055, 1095},
     {960, 6720, 1695, 855}, {3360, 6720, 1695, 855}},
    {"three2", 5925, 7695, "Ваша отметка - 3. Открываем тетрадь и учим, учим, учим...",
     "smiley-bored.jpg", "Скучающий смайлик",
     "Жёлтый смайлик с опущенными веками и кривым ртом",
     {1080, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4560, 2055, 735},
     {2640, 4560, 735, 735}, {3480, 4560, 2055, 735}, {120, 5400, 5655, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
    {"two2", 5955, 7725, "Ваша отметка - 2. Открываем тетрадь и учим, учим, учим...",
     "smiley-angry.jpg", "Сердитый смайлик", "Жёлтый смайлик сердито кричит",
     {1080, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {360, 5400, 5295, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
};

const ResultScreen *findResultScreen(const QString &name)
{
    for (const ResultScreen &screen : kResultScreens) {
        if (name == QString::fromUtf8(screen.name))
            return &screen;
    }
    return nullptr;
}

ControlSpec text(const char *name, ControlRect rect, const char *caption, TextAlign align,
                 ColorRef colour = kWhite)
{
    return {.kind = ControlKind::Label, .name = name, .rect = rect, .text = caption,
            .font = kComic18, .align = align, .fg = colour, .bg = kBlack};
}

// The board's pictures go back in this order.
const char *const kResetOrder[] = {
    "клавиатура", "джойстик", "микрофон", "оперативка", "плоттер", "колонки",
    "процессор", "модем", "блюрей", "трекбол", "хард", "сетевуха",
};

} // namespace

bool Test2Result::isResultScreen(const QString &name)
{
    return findResultScreen(name) != nullptr;
}

ScreenLayout Test2Result::layout(const QString &name)
{
    const ResultScreen *s = findResultScreen(name);
    if (!s)
        return {};
    return {
        {.name = s->name, .caption = "", .clientWidth = s->clientWidth,
         .clientHeight = s->clientHeight, .background = kBlack},
        {
            {.kind = ControlKind::Picture, .name = "Image1", .rect = s->image,
             .picture = {.asset = s->smiley, .pxWidth = 500, .pxHeight = 500, .stretch = true,
                         .accessibleName = s->smileyName,
                         .accessibleDescription = s->smileyDescription}},
            text("l1", s->l1, "", TextAlign::Centre),
            text("Label2", s->label2, "Вы набрали", TextAlign::Left),
            text("l2", s->l2, "", TextAlign::Centre),
            text("Label3", s->label3, "балла (ов).", TextAlign::Left),
            text("Label1", s->label1, s->sentence, TextAlign::Centre, kHighlightText),
            {.kind = ControlKind::Button, .name = "C1", .rect = s->c1, .text = "Выход",
             .font = kComic1425, .bg = 0x008080FFu, .tab = 2},
            {.kind = ControlKind::Button, .name = "command1", .rect = s->command1,
             .text = "На главную страницу", .font = kComic12, .bg = 0x00C0FFC0u, .tab = 1},
        },
    };
}

Test2Result::Test2Result(const QString &name)
    : Screen(layout(name))
{
    connect(button(QStringLiteral("command1")), &FormButton::clicked, this,
            &Test2Result::command1_Click);
    connect(button(QStringLiteral("C1")), &FormButton::clicked, this, &Test2Result::C1_Click);
}

void Test2Result::formLoad()
{
    label(QStringLiteral("l1"))->setText(shared().PupilName);
    label(QStringLiteral("l2"))->setText(QString::number(shared().Test2Score));
}

// The name and the score are those of the moment the screen is shown, each time.
void Test2Result::showEvent(QShowEvent *event)
{
    formLoad();
    Screen::showEvent(event);
}

void Test2Result::command1_Click()
{
    shared().Test2Score = 0;
    Screen *board = ScreenRegistry::instance().screen(QStringLiteral("Test2"));
    for (const char *name : kResetOrder) {
        for (const BoardPicture &entry : Test2::boardPictures()) {
            if (qstrcmp(entry.name, name) != 0)
                continue;
            FormPicture *pic = board->picture(QString::fromUtf8(name));
            pic->setTop(float(entry.home.top));
            pic->setLeft(float(entry.home.left));
        }
    }
    navigate(this, QStringLiteral("f1"));
}

void Test2Result::C1_Click()
{
    exitConfirmation();
}
