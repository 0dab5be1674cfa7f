#include "screens/test2/test2.h"

#include "app/navigation.h"
#include "app/sharedstate.h"
#include "screens/test2/test2scoring.h"
#include "toolkit/formbutton.h"
#include "toolkit/formpicture.h"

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

BoardPicture device(int tag, const char *name, ControlRect home, const char *asset, int pxWidth,
                    int pxHeight, const char *accessibleName, const char *description)
{
    return {.tag = tag, .name = name, .home = home,
            .picture = {.asset = asset, .pxWidth = pxWidth, .pxHeight = pxHeight, .stretch = true,
                        .accessibleName = accessibleName, .accessibleDescription = description}};
}

} // namespace

const std::vector<BoardPicture> &Test2::boardPictures()
{
    static const std::vector<BoardPicture> pictures{
        device(1, "клавиатура", {12720, 1080, 3765, 1455},
               "keyboard.jpg", 539, 257, "Клавиатура", "Клавиатура компьютера"),
        device(2, "микрофон", {12720, 2520, 1485, 1935},
               "microphone.jpg", 333, 400, "Микрофон", "Настольный микрофон на подставке"),
        device(3, "плоттер", {14160, 2520, 2325, 1455},
               "plotter.jpg", 200, 200, "Плоттер", "Широкоформатный плоттер"),
        device(4, "джойстик", {12720, 4440, 1485, 1935},
               "joystick.jpg", 250, 293, "Джойстик", "Джойстик с рукояткой и кнопками"),
        device(5, "оперативка", {14160, 3960, 2325, 1335},
               "memory.jpg", 500, 333, "Оперативная память", "Два модуля оперативной памяти"),
        device(6, "сетевуха", {14160, 5280, 2325, 1695},
               "networkcard.jpg", 400, 367, "Сетевая карта", "Сетевая плата расширения"),
        device(7, "колонки", {12720, 6360, 1485, 2055},
               "speakers.jpg", 253, 350, "Колонки", "Пара настольных акустических колонок"),
        device(8, "процессор", {14160, 6960, 2325, 1455},
               "processor.jpg", 349, 214, "Процессор", "Микросхема процессора"),
        device(9, "модем", {12720, 8400, 1965, 1815},
               "modem.jpg", 340, 240, "Модем", "Внешний модем"),
        device(10, "блюрей", {14640, 8400, 1845, 1815},
               "bluray.jpg", 312, 312, "Blu-ray диск", "Диск Blu-ray"),
        device(11, "трекбол", {12720, 10200, 1965, 1575},
               "trackball.jpg", 170, 170, "Трекбол", "Трекбол с большим шаром"),
        device(12, "хард", {14640, 10200, 1815, 1575},
               "harddisk.jpg", 369, 369, "Жёсткий диск", "Накопитель на жёстком магнитном диске"),
    };
    return pictures;
}

ScreenLayout Test2::layout()
{
    ScreenLayout result{
        {.name = "Test2", .caption = "Тест2", .clientWidth = 16680, .clientHeight = 12840},
        {
            line("Line1", {12480, 0, 12480, 12840}),
            line("Line2", {0, 3120, 12480, 3120}),
            line("Line3", {0, 0, 12360, 0}),
            line("Line4", {0, 6360, 12480, 6360}),
            line("Line5", {0, 9840, 12480, 9840}),
            bandLabel("Label2", {120, 120, 3135, 735}, "Устройства ввода информации", kComic12),
            bandLabel("Label3", {120, 3240, 3135, 735}, "Устройства вывода информации", kComic12),
            bandLabel("Label4", {120, 6480, 3135, 735}, "Устройства хранения информации", kComic12),
            bandLabel("Label5", {0, 9960, 3135, 735}, "Устройства передачи информации", kComic12),
            bandLabel("Label1", {12720, 120, 3735, 975}, "Перетащите устройтво в нужную колонку",
                      kComic1425),
            {.kind = ControlKind::Button, .name = "Command13", .rect = {13800, 12000, 1695, 735},
             .text = "Результат", .font = kComic1425, .bg = 0x00C0FFC0u},
        },
    };
    for (const BoardPicture &picture : boardPictures())
        result.controls.push_back({.kind = ControlKind::Picture, .name = picture.name,
                                   .rect = picture.home, .picture = picture.picture,
                                   .tag = picture.tag});
    return result;
}

Test2::Test2()
    : Screen(layout())
{
    connect(button(QStringLiteral("Command13")), &FormButton::clicked, this, &Test2::Command13_Click);
    // Any mouse button picks a picture up.
    for (const BoardPicture &entry : boardPictures()) {
        FormPicture *pic = picture(QString::fromUtf8(entry.name));
        connect(pic, &FormPicture::mouseDown, pic, [pic] { pic->beginDrag(); });
    }
}

FormPicture *Test2::pictureWithTag(int tag) const
{
    for (const BoardPicture &entry : boardPictures()) {
        if (entry.tag == tag)
            return picture(QString::fromUtf8(entry.name));
    }
    return nullptr;
}

void Test2::putHome(const char *name)
{
    for (const BoardPicture &entry : boardPictures()) {
        if (qstrcmp(entry.name, name) != 0)
            continue;
        FormPicture *pic = picture(QString::fromUtf8(name));
        pic->setTop(float(entry.home.top));
        pic->setLeft(float(entry.home.left));
    }
}

// The dragged picture's top-left corner lands on the release point as it is:
// a picture dropped near the right or bottom edge is clipped by the window.
void Test2::formDragDrop(QWidget *source, float x, float y)
{
    const auto *dragged = qobject_cast<FormPicture *>(source);
    if (!dragged)
        return;
    const int tag = dragged->tag();
    for (int k = 1; k <= 12; ++k) {
        if (tag == k)
            pictureWithTag(k)->moveTo(x, y);
    }
}

QList<PicturePosition> Test2::picturePositions() const
{
    QList<PicturePosition> positions;
    for (const BoardPicture &entry : boardPictures()) {
        const FormPicture *pic = picture(QString::fromUtf8(entry.name));
        positions.append({QString::fromUtf8(entry.name), pic->left(), pic->top()});
    }
    return positions;
}

void Test2::Command13_Click()
{
    const Test2Mark mark = markTest2Board(picturePositions());
    shared().Test2Score = mark.score;
    navigate(this, mark.screen);
}
