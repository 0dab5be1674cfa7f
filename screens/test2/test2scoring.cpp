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

QString test2ResultScreen(int score)
{
    if (score > 10)
        return QStringLiteral("five2");
    if (score > 8)
        return QStringLiteral("four2");
    if (score > 6)
        return QStringLiteral("three2");
    return QStringLiteral("two2");
}

Test2Mark markTest2Board(const QList<PicturePosition> &pictures)
{
    const int score = test2Score(pictures);
    return {score, test2ResultScreen(score)};
}

bool test2InBand(Test2Band band, float left, float top)
{
    const auto deviceClass = DeviceClass(int(band) - int(Test2Band::Input) + int(DeviceClass::Input));
    return left < test2board::kBoardRight && inBand(deviceClass, top);
}
