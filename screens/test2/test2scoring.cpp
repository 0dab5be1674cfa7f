#include "screens/test2/test2scoring.h"

#include <QHash>

namespace {

enum class DeviceClass { Input, Output, Storage, Transfer, None };

// The board lies left of Line1; Line2, Line4 and Line5 cut it into the bands.
constexpr float kPaletteLeft = 12480;
// Where the processor and the RAM count as left in the palette. It overlaps the
// board by a hundred twips, so a picture whose Left lies between the two
// numbers gets both the penalty and the bonus.
constexpr float kPaletteBonusAfter = 12379;

const QHash<QString, DeviceClass> &deviceClasses()
{
    static const QHash<QString, DeviceClass> classes{
        {QStringLiteral("клавиатура"), DeviceClass::Input},
        {QStringLiteral("микрофон"), DeviceClass::Input},
        {QStringLiteral("трекбол"), DeviceClass::Input},
        {QStringLiteral("джойстик"), DeviceClass::Input},
        {QStringLiteral("колонки"), DeviceClass::Output},
        {QStringLiteral("плоттер"), DeviceClass::Output},
        {QStringLiteral("хард"), DeviceClass::Storage},
        {QStringLiteral("блюрей"), DeviceClass::Storage},
        {QStringLiteral("модем"), DeviceClass::Transfer},
        {QStringLiteral("сетевуха"), DeviceClass::Transfer},
        {QStringLiteral("процессор"), DeviceClass::None},
        {QStringLiteral("оперативка"), DeviceClass::None},
    };
    return classes;
}

// The bands test Top only, with strict comparisons: a corner exactly on
// Line5 (9840) counts for neither storage nor transfer.
bool inBand(DeviceClass deviceClass, float top)
{
    switch (deviceClass) {
    case DeviceClass::Input:
        return top < 3120;
    case DeviceClass::Output:
        return top > 3119 && top < 6360;
    case DeviceClass::Storage:
        return top > 6359 && top < 9840;
    case DeviceClass::Transfer:
        return top > 9840;
    case DeviceClass::None:
        break;
    }
    return false;
}

int contribution(const PicturePosition &picture)
{
    const auto found = deviceClasses().constFind(picture.name);
    if (found == deviceClasses().constEnd())
        return 0;
    const bool onBoard = picture.left < kPaletteLeft;
    if (*found == DeviceClass::None)
        return (onBoard ? -1 : 0) + (picture.left > kPaletteBonusAfter ? 1 : 0);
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
