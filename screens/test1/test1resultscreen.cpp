#include "screens/test1/test1resultscreen.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "app/sharedstate.h"
#include "screens/test1/test1.h"

namespace {

const ResultScreenTable kResultScreens[] = {
    {"two", 2, 5985, 7755, "Ваша отметка\u00a0— 2. Открываем тетрадь и\u00a0учим, учим, учим...",
     "smiley-angry.jpg", "Сердитый смайлик",
     "Сердитый кричащий жёлтый смайлик: нахмуренные брови, широко открытый рот",
     {1080, 360, 3900, 3660}, {240, 3840, 5535, 735}, {480, 4560, 2055, 735},
     {2640, 4560, 735, 735}, {3480, 4560, 2055, 735}, {240, 5400, 5535, 1215},
     {1320, 6720, 1695, 855}, {3240, 6720, 1695, 855}},
    {"Three", 3, 5955, 7725, "Ваша отметка\u00a0— 3. Открываем тетрадь и\u00a0учим, учим, учим...",
     "smiley-bored.jpg", "Скучающий смайлик",
     "Скучающий жёлтый смайлик с тяжёлыми опущенными веками и кривым ртом",
     {1080, 120, 3900, 3660}, {240, 3720, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {360, 5400, 5415, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
    {"Four", 4, 5955, 7725, "Ваша отметка\u00a0— 4. Недурно, но можно было бы и\u00a0лучше.",
     "smiley-contented.jpg", "Довольный смайлик",
     "Довольный жёлтый смайлик с широко открытыми глазами и небольшой сомкнутой улыбкой",
     {1080, 360, 3900, 3660}, {240, 3840, 5535, 735}, {480, 4920, 2055, 735},
     {2640, 4920, 735, 735}, {3480, 4920, 2055, 735}, {600, 5640, 5055, 1095},
     {1200, 6720, 1695, 855}, {3240, 6720, 1695, 855}},
    {"five", 5, 5955, 7725, "Ваша отметка\u00a0— 5. Так держать!!!",
     "smiley-laughing.jpg", "Смеющийся смайлик",
     "Смеющийся жёлтый смайлик с широко открытыми глазами и широкой открытой улыбкой",
     {1080, 120, 3900, 3660}, {240, 3840, 5535, 735}, {480, 4560, 2055, 735},
     {2640, 4560, 735, 735}, {3480, 4560, 2055, 735}, {1320, 5400, 3135, 1095},
     {1080, 6600, 1695, 855}, {3120, 6600, 1695, 855}},
};

constexpr ResultScreen::Style kStyle{.caption = "Отметка", .accessibleName = "Отметка за тест 1",
                                      .c1Tab = 1, .command1Tab = 2};

} // namespace

QStringList Test1ResultScreen::names()
{
    return namesOf(kResultScreens);
}

Test1ResultScreen::Test1ResultScreen(const QString &name)
    : ResultScreen(*find(kResultScreens, name), kStyle)
{
}

int Test1ResultScreen::score() const
{
    return shared().Test1Score;
}

// The questionnaire's results of the press that opened this screen.
QList<ResultDetail> Test1ResultScreen::details() const
{
    const auto *questionnaire =
        static_cast<const Test1 *>(ScreenRegistry::instance().existing(QStringLiteral("test1")));
    QList<ResultDetail> results;
    for (int question = 1; question <= 7; ++question)
        results.append({QStringLiteral("В%1").arg(question),
                        questionnaire && questionnaire->questionResult(question) == 1});
    return results;
}

void Test1ResultScreen::command1_Click()
{
    shared().Test1Score = 0;
    navigate(this, QStringLiteral("f1"));
}
