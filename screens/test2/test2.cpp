#include "screens/test2/test2.h"

#include "app/journalsession.h"
#include "app/pupil.h"
#include "screens/common/palette.h"
#include "screens/common/resultscreen.h"
#include "screens/test2/test2board.h"
#include "screens/test2/test2devices.h"
#include "screens/test2/test2keyboard.h"
#include "screens/test2/test2resultscreen.h"
#include "screens/test2/test2scoring.h"
#include "toolkit/formbutton.h"
#include "toolkit/formpicture.h"

#include <algorithm>

using namespace toolkit;

namespace {

ControlDesc bandLabel(const char *name, ControlRect rect, const char *text, FontDesc font)
{
    return {.kind = ControlKind::Label, .name = name, .rect = rect, .text = text, .font = font,
            .align = TextAlign::Centre, .bg = kButtonFace};
}

ControlDesc line(const char *name, ControlRect fromTo)
{
    return {.kind = ControlKind::Line, .name = name, .rect = fromTo};
}

} // namespace

ScreenLayout Test2::screenLayout()
{
    using namespace test2board;
    ScreenLayout result{
        {.name = kName, .caption = "Тест 2", .clientWidth = kClientWidth, .clientHeight = kClientHeight},
        {
            line("Line1", {kBoardRight, 0, kBoardRight, kClientHeight}),
            line("Line2", {0, kLine2, kBoardRight, kLine2}),
            line("Line3", {0, 0, kTopLineRight, 0}),
            line("Line4", {0, kLine4, kBoardRight, kLine4}),
            line("Line5", {0, kLine5, kBoardRight, kLine5}),
            bandLabel("Label2", {120, 120, 3135, 735}, "Устройства ввода информации", kComic12),
            bandLabel("Label3", {120, 3240, 3135, 735}, "Устройства вывода информации", kComic12),
            bandLabel("Label4", {120, 6480, 3135, 735}, "Устройства хранения информации", kComic12),
            bandLabel("Label5", {0, 9960, 3135, 735}, "Устройства передачи информации", kComic12),
            bandLabel("Label1", {12720, 120, 3735, 975}, "Перетащите устройство в\u00a0нужную полосу",
                      kComic1425),
            {.kind = ControlKind::Button, .name = "Command13", .rect = {13800, 12000, 1695, 735},
             .text = "Результат", .font = kComic1425, .bg = palette::kGoButton, .tab = 0},
        },
    };
    for (const BoardDevice &device : boardDevices())
        result.controls.push_back({.kind = ControlKind::Picture, .name = device.name,
                                   .rect = device.home, .tab = device.tag,
                                   .picture = device.picture, .tag = device.tag});
    return result;
}

Test2::Test2()
    : Screen(screenLayout())
{
    connect(button(QStringLiteral("Command13")), &FormButton::clicked, this, &Test2::Command13_Click);
    // Any mouse button picks a picture up.
    for (const BoardDevice &device : boardDevices()) {
        FormPicture *pic = picture(QString::fromUtf8(device.name));
        connect(pic, &FormPicture::mouseDown, pic, [pic] { pic->beginDrag(); });
        connect(pic, &FormPicture::droppedOnWindow, this,
                [this, pic](float x, float y) { formDragDrop(pic, x, y); });
    }
    new BoardKeyboard(this);
}

FormPicture *Test2::pictureWithTag(int tag) const
{
    const BoardDevice *device = deviceWithTag(tag);
    return device ? picture(QString::fromUtf8(device->name)) : nullptr;
}

void Test2::reset()
{
    std::vector<const BoardDevice *> order;
    for (const BoardDevice &device : boardDevices())
        order.push_back(&device);
    std::ranges::sort(order, {}, &BoardDevice::resetStep);
    // Each picture back at its home position: Top first, then Left.
    for (const BoardDevice *device : order) {
        FormPicture *pic = picture(QString::fromUtf8(device->name));
        pic->setTop(float(device->home.top));
        pic->setLeft(float(device->home.left));
    }
}

// The dragged picture's top-left corner lands on the release point as it is:
// a picture dropped near the right or bottom edge is clipped by the window.
void Test2::formDragDrop(const FormPicture *dragged, float x, float y)
{
    const int tag = dragged->tag();
    if (FormPicture *pic = pictureWithTag(tag))
        pic->moveTo(x, y);
}

QList<PicturePosition> Test2::picturePositions() const
{
    QList<PicturePosition> positions;
    for (const BoardDevice &device : boardDevices()) {
        const FormPicture *pic = picture(QString::fromUtf8(device.name));
        positions.append({QString::fromUtf8(device.name), pic->left(), pic->top()});
    }
    return positions;
}

// The result screen gets the score and each device's placement, named as the
// board shows it to the pupil ("Жёсткий диск"), and the teacher's journal the
// same with the mark; its "На главную страницу" puts the pictures back home.
void Test2::Command13_Click()
{
    const QList<PicturePosition> positions = picturePositions();
    const Test2Mark mark = markTest2Board(positions);
    TestOutcome outcome{.score = mark.score, .details = {},
                        .pupil = RegisteredPupil::instance().pupil};
    for (const DevicePlacement &device : test2Placements(positions))
        outcome.details.append({deviceShownName(device.name), device.right});
    if (ResultScreen *result = ResultScreen::showOutcome(this, Test2ResultScreen::forMark(mark.mark), outcome))
        connect(result, &ResultScreen::backToMainMenu, this, &Test2::reset, Qt::UniqueConnection);
    journalResult(outcome.pupil, 2, outcome.score, mark.mark, outcome.details);
}
