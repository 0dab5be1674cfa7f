#include "screens/test2/test2devices.h"

using namespace toolkit;

namespace {

BoardDevice device(int tag, const char *name, ControlRect home, const char *asset, int pxWidth,
                   int pxHeight, const char *accessibleName, const char *description,
                   DeviceClass deviceClass, int resetStep)
{
    return {.tag = tag, .name = name, .home = home,
            .picture = {.asset = asset, .pxWidth = pxWidth, .pxHeight = pxHeight, .stretch = true,
                        .accessibleName = accessibleName, .accessibleDescription = description},
            .deviceClass = deviceClass, .resetStep = resetStep};
}

using enum DeviceClass;

} // namespace

const std::vector<BoardDevice> &boardDevices()
{
    static const std::vector<BoardDevice> devices{
        device(1, "клавиатура", {12720, 1080, 3765, 1455}, "keyboard.jpg", 539, 257,
               "Клавиатура", "Клавиатура компьютера", Input, 1),
        device(2, "микрофон", {12720, 2520, 1485, 1935}, "microphone.jpg", 333, 400,
               "Микрофон", "Настольный микрофон на подставке", Input, 3),
        device(3, "плоттер", {14160, 2520, 2325, 1455}, "plotter.jpg", 200, 200,
               "Плоттер", "Широкоформатный плоттер", Output, 5),
        device(4, "джойстик", {12720, 4440, 1485, 1935}, "joystick.jpg", 250, 293,
               "Джойстик", "Джойстик с рукояткой и кнопками", Input, 2),
        device(5, "оперативка", {14160, 3960, 2325, 1335}, "memory.jpg", 500, 333,
               "Оперативная память", "Два модуля оперативной памяти", None, 4),
        device(6, "сетевуха", {14160, 5280, 2325, 1695}, "networkcard.jpg", 400, 367,
               "Сетевая карта", "Сетевая плата расширения", Transfer, 12),
        device(7, "колонки", {12720, 6360, 1485, 2055}, "speakers.jpg", 253, 350,
               "Колонки", "Пара настольных акустических колонок", Output, 6),
        device(8, "процессор", {14160, 6960, 2325, 1455}, "processor.jpg", 349, 214,
               "Процессор", "Микросхема процессора", None, 7),
        device(9, "модем", {12720, 8400, 1965, 1815}, "modem.jpg", 340, 240,
               "Модем", "Внешний модем", Transfer, 8),
        device(10, "блюрей", {14640, 8400, 1845, 1815}, "bluray.jpg", 312, 312,
               "Blu-ray диск", "Диск Blu-ray", Storage, 9),
        device(11, "трекбол", {12720, 10200, 1965, 1575}, "trackball.jpg", 170, 170,
               "Трекбол", "Трекбол с большим шаром", Input, 10),
        device(12, "хард", {14640, 10200, 1815, 1575}, "harddisk.jpg", 369, 369,
               "Жёсткий диск", "Накопитель на жёстком магнитном диске", Storage, 11),
    };
    return devices;
}

const BoardDevice *deviceWithTag(int tag)
{
    for (const BoardDevice &device : boardDevices())
        if (device.tag == tag)
            return &device;
    return nullptr;
}

QString deviceShownName(const QString &name)
{
    for (const BoardDevice &device : boardDevices())
        if (name == QString::fromUtf8(device.name))
            return QString::fromUtf8(device.picture.accessibleName);
    return name;
}
