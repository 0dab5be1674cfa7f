#include "screens/test2/test2resultscreen.h"

namespace {

const ResultScreenTable kResultScreens[] = {
    {"two2", 2, 5955, 7725, "Ваша отметка\u00a0—\u00a02. Открываем тетрадь и\u00a0учим, учим, учим...",
     "smiley-angry.jpg", "Сердитый смайлик", "Жёлтый смайлик сердито кричит",
     {1080, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {360, 5400, 5295, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
    {"three2", 3, 5925, 7695, "Ваша отметка\u00a0—\u00a03. Открываем тетрадь и\u00a0учим, учим, учим...",
     "smiley-bored.jpg", "Скучающий смайлик",
     "Жёлтый смайлик с опущенными веками и кривым ртом",
     {1080, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4560, 2055, 735},
     {2640, 4560, 735, 735}, {3480, 4560, 2055, 735}, {120, 5400, 5655, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
    {"four2", 4, 5925, 7695, "Ваша отметка\u00a0—\u00a04. Недурно, но можно было бы и\u00a0лучше.",
     "smiley-contented.jpg", "Довольный смайлик", "Жёлтый смайлик с довольной сомкнутой улыбкой",
     {1200, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {480, 5520, 5055, 1095},
     {960, 6720, 1695, 855}, {3360, 6720, 1695, 855}},
    // Label1 grows by 240 twips on either side, into empty space, so that
    // «Ваша отметка — 5.» fits its first line.
    {"five2", 5, 5925, 7695, "Ваша отметка\u00a0—\u00a05. Так держать!!!", "smiley-laughing.jpg",
     "Смеющийся смайлик", "Жёлтый смайлик смеётся с широко открытым ртом",
     {960, 120, 3900, 3660}, {240, 3720, 5535, 735}, {600, 4680, 2055, 735},
     {2760, 4680, 735, 735}, {3600, 4680, 2055, 735}, {1200, 5400, 3615, 1095},
     {960, 6600, 1695, 855}, {3120, 6600, 1695, 855}},
};

constexpr ResultScreen::Style kStyle{.caption = "Отметка", .accessibleName = "Отметка за тест 2",
                                      .c1Tab = 2, .command1Tab = 1};

} // namespace

QStringList Test2ResultScreen::names()
{
    return namesOf(kResultScreens);
}

QString Test2ResultScreen::forMark(int mark)
{
    const ResultScreenTable *table = withMark(kResultScreens, mark);
    return table ? QString::fromUtf8(table->name) : QString();
}

Test2ResultScreen::Test2ResultScreen(const QString &name)
    : ResultScreen(*find(kResultScreens, name), kStyle)
{
}
