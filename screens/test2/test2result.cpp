#include "screens/test2/test2result.h"

#include "app/navigation.h"
#include "app/sharedstate.h"
#include "screens/test2/test2devices.h"
#include "screens/test2/test2scoring.h"

using namespace toolkit;

namespace {

const ResultScreenTable kResultScreens[] = {
    {"two2", 2, 5955, 7725, "Ваша отметка\u00a0— 2. Открываем тетрадь и\u00a0учим, учим, учим...",
     "smiley-angry.jpg", "Сердитый смайлик", "Жёлтый смайлик сердито кричит",
     {1080, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {360, 5400, 5295, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
    {"three2", 3, 5925, 7695, "Ваша отметка\u00a0— 3. Открываем тетрадь и\u00a0учим, учим, учим...",
     "smiley-bored.jpg", "Скучающий смайлик",
     "Жёлтый смайлик с опущенными веками и кривым ртом",
     {1080, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4560, 2055, 735},
     {2640, 4560, 735, 735}, {3480, 4560, 2055, 735}, {120, 5400, 5655, 1095},
     {1080, 6600, 1695, 855}, {3000, 6600, 1695, 855}},
    {"four2", 4, 5925, 7695, "Ваша отметка\u00a0— 4. Недурно, но можно было бы и\u00a0лучше.",
     "smiley-contented.jpg", "Довольный смайлик", "Жёлтый смайлик с довольной сомкнутой улыбкой",
     {1200, 0, 3900, 3660}, {240, 3600, 5535, 735}, {480, 4680, 2055, 735},
     {2640, 4680, 735, 735}, {3480, 4680, 2055, 735}, {480, 5520, 5055, 1095},
     {960, 6720, 1695, 855}, {3360, 6720, 1695, 855}},
    {"five2", 5, 5925, 7695, "Ваша отметка\u00a0— 5. Так держать!!!", "smiley-laughing.jpg",
     "Смеющийся смайлик", "Жёлтый смайлик смеётся с широко открытым ртом",
     {960, 120, 3900, 3660}, {240, 3720, 5535, 735}, {600, 4680, 2055, 735},
     {2760, 4680, 735, 735}, {3600, 4680, 2055, 735}, {1440, 5400, 3135, 1095},
     {960, 6600, 1695, 855}, {3120, 6600, 1695, 855}},
};

constexpr ResultScreen::Style kStyle{.caption = "Отметка", .accessibleName = "Отметка за тест 2",
                                      .c1Tab = 2, .command1Tab = 1};

} // namespace

QStringList Test2Result::names()
{
    return namesOf(kResultScreens);
}

Test2Result::Test2Result(const QString &name, Test2Board board)
    : ResultScreen(*find(kResultScreens, name), kStyle), m_board(std::move(board))
{
}

int Test2Result::score() const
{
    return shared().Test2Score;
}

// The board as the pupil left it when pressing "Результат", each device
// named as the board shows it to the pupil ("Жёсткий диск").
QList<ResultDetail> Test2Result::details() const
{
    QList<ResultDetail> results;
    const QList<PicturePosition> positions = m_board.positions();
    if (!positions.isEmpty()) {
        for (const DevicePlacement &device : test2Placements(positions))
            results.append({deviceShownName(device.name), device.right});
    }
    return results;
}

void Test2Result::command1_Click()
{
    shared().Test2Score = 0;
    m_board.reset();
    navigate(this, QStringLiteral("f1"));
}
