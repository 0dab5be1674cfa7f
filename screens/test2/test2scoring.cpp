#include "screens/test2/test2scoring.h"

#include "screens/test2/test2board.h"
#include "screens/test2/test2devices.h"

#include <QHash>

namespace {

// The class of each device by its control name.
const QHash<QString, DeviceClass> &deviceClasses()
{
    static const QHash<QString, DeviceClass> classes = [] {
        QHash<QString, DeviceClass> result;
        for (const BoardDevice &device : boardDevices())
            result.insert(QString::fromUtf8(device.name), device.deviceClass);
        return result;
    }();
    return classes;
}

// The bands test Top only, as the board's table gives them.
bool inBand(DeviceClass deviceClass, float top)
{
    if (deviceClass == DeviceClass::None)
        return false;
    const test2board::Band &band = test2board::kBands[int(deviceClass) - int(DeviceClass::Input)];
    return top > band.countsAbove && top < band.countsBelow;
}

int contribution(const PicturePosition &picture)
{
    const auto found = deviceClasses().constFind(picture.name);
    if (found == deviceClasses().constEnd())
        return 0;
    const bool onBoard = picture.left < test2board::kBoardRight;
    if (*found == DeviceClass::None)
        return (onBoard ? -1 : 0) + (picture.left > test2board::kPaletteBonusAfter ? 1 : 0);
    return onBoard && inBand(*found, picture.top) ? 1 : 0;
}

} // namespace

int test2Score(const QList<PicturePosition> &pictures)
{
    int score = 0;
    for (const PicturePosition &picture : pictures)
        score += contribution(picture);
    return score;
}

QList<DevicePlacement> test2Placements(const QList<PicturePosition> &pictures)
{
    QList<DevicePlacement> placements;
    for (const PicturePosition &picture : pictures) {
        if (deviceClasses().contains(picture.name))
            placements.append({picture.name, contribution(picture) > 0});
    }
    return placements;
}

int test2Mark(int score)
{
    if (score > 10)
        return 5;
    if (score > 8)
        return 4;
    if (score > 6)
        return 3;
    return 2;
}

Test2Mark markTest2Board(const QList<PicturePosition> &pictures)
{
    const int score = test2Score(pictures);
    return {score, test2Mark(score)};
}

// Each device scores at most 1; the processor and the RAM cost 1 each on the
// board.
TestFacts test2Facts()
{
    TestFacts facts{
        .number = 2,
        .title = QStringLiteral("Тест 2"),
        .sharesTitle = QStringLiteral("доля учеников, верно разместивших устройство (сначала самые трудные)"),
        .lowestScore = 0,
        .highestScore = 0,
        .items = {},
        .markFor = test2Mark,
    };
    for (const BoardDevice &device : boardDevices()) {
        const QString shown = QString::fromUtf8(device.picture.accessibleName);
        const bool inPalette = device.deviceClass == DeviceClass::None;
        facts.items.append({shown, inPalette ? shown + QStringLiteral(" (в палитре)") : shown,
                            {QString::fromUtf8(device.name)}});
        ++facts.highestScore;
        if (inPalette)
            --facts.lowestScore;
    }
    return facts;
}

bool test2InBand(Test2Band band, float left, float top)
{
    const auto deviceClass = DeviceClass(int(band) - int(Test2Band::Input) + int(DeviceClass::Input));
    return left < test2board::kBoardRight && inBand(deviceClass, top);
}
