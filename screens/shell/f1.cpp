#include "screens/shell/f1.h"

#include "app/navigation.h"
#include "screens/common/palette.h"
#include "toolkit/formbutton.h"

#include <QLabel>

using namespace toolkit;

namespace {

// A screen reader announces an arrow of the diagram by what it stands for.
ControlDesc arrow(const char *name, ControlRect rect, const char *meaning)
{
    return {.kind = ControlKind::Picture, .name = name, .rect = rect,
            .picture = {.asset = "arrow.bmp", .pxWidth = 58, .pxHeight = 125, .stretch = true,
                        .accessibleName = meaning,
                        .accessibleDescription = "Двойная стрелка"}};
}

} // namespace

ScreenLayout F1::screenLayout()
{
    return {
        {.name = kName, .caption = "Архитектура компьютера", .clientWidth = 14700, .clientHeight = 12960},
        {
            // A word joiner after the hyphen keeps "магистрально-модульный" on one
            // line: Comic Relief has no non-breaking hyphen (U+2011), which another
            // font would draw; the joiner itself draws nothing.
            {.kind = ControlKind::Label, .name = "Label1", .rect = {600, 240, 13335, 2175},
             .text = "В\u00a0основу архитектуры современных персональных компьютеров положен "
                     "магистрально-\u2060модульный принцип. Компьютер состоит из независимых друг "
                     "от друга модулей (устройств), каждый из которых выполняет свою задачу. Все "
                     "модули обмениваются информацией по магистрали, которая объединяет их между "
                     "собой и\u00a0состоит из трёх многоразрядных шин: шины данных, шины адреса "
                     "и\u00a0шины управления.",
             .font = kComic1425, .align = TextAlign::Centre},
            arrow("Image1", {1680, 4080, 735, 1095}, "Обмен информацией между процессором и магистралью"),
            arrow("Image2", {12240, 3960, 735, 1155}, "Обмен информацией между оперативной памятью и магистралью"),
            arrow("Image3", {1680, 6600, 735, 1035}, "Обмен информацией между магистралью и устройствами ввода"),
            arrow("Image4", {5160, 6600, 735, 1035}, "Обмен информацией между магистралью и устройствами вывода"),
            arrow("Image5", {8640, 6600, 735, 1035}, "Обмен информацией между магистралью и устройствами передачи"),
            arrow("Image6", {12240, 6600, 735, 1035}, "Обмен информацией между магистралью и устройствами хранения"),
            {.kind = ControlKind::Button, .name = "command1", .rect = {600, 2640, 3015, 1335},
             .text = "Центральный процессор", .font = kComic18, .bg = palette::kInfoButton, .tab = 1},
            {.kind = ControlKind::Button, .name = "Command2", .rect = {11160, 2640, 2895, 1335},
             .text = "Оперативная память", .font = kComic18, .bg = palette::kInfoButton, .tab = 2},
            {.kind = ControlKind::Button, .name = "Command3", .rect = {600, 5160, 13455, 1455},
             .text = "Магистраль (содержит три шины — шину данных, шину адреса и\u00a0шину управления).",
             .font = kComic18, .bg = palette::kInfoButton, .tab = 3},
            {.kind = ControlKind::Button, .name = "Command4", .rect = {600, 7680, 2895, 1815},
             .text = "Устройства ввода информации", .font = kComic18, .bg = palette::kInfoButton, .tab = 4},
            {.kind = ControlKind::Button, .name = "Command5", .rect = {4080, 7680, 2895, 1815},
             .text = "Устройства вывода информации", .font = kComic18, .bg = palette::kInfoButton, .tab = 5},
            {.kind = ControlKind::Button, .name = "Command6", .rect = {11160, 7680, 2895, 1815},
             .text = "Устройства хранения информации", .font = kComic18, .bg = palette::kInfoButton, .tab = 6},
            {.kind = ControlKind::Button, .name = "Command7", .rect = {7560, 7680, 2895, 1815},
             .text = "Устройства передачи информации", .font = kComic18, .bg = palette::kInfoButton, .tab = 7},
            {.kind = ControlKind::Button, .name = "C1", .rect = {12360, 12000, 1695, 855},
             .text = "Выход", .font = kComic1425, .bg = palette::kExitButton, .tab = 13},
            {.kind = ControlKind::Button, .name = "Command13", .rect = {600, 12000, 1695, 855},
             .text = "Тест 1", .font = kComic1425, .bg = palette::kTestButton, .tab = 14},
            {.kind = ControlKind::Button, .name = "Command14", .rect = {2520, 12000, 1695, 855},
             .text = "Тест 2", .font = kComic1425, .bg = palette::kTestButton, .tab = 15},
        },
    };
}

F1::F1()
    : Screen(screenLayout())
{
    // A screen reader reads the window's description when the menu comes up:
    // the introduction above the diagram, without its indent and the word
    // joiner that only keeps a line whole on the screen.
    setAccessibleDescription(label(QStringLiteral("Label1"))->text().remove(QChar(0x2060)).trimmed());

    const struct {
        const char *name;
        void (F1::*handler)();
    } handlers[] = {
        {"command1", &F1::command1_Click}, {"Command2", &F1::Command2_Click},
        {"Command3", &F1::Command3_Click}, {"Command4", &F1::Command4_Click},
        {"Command5", &F1::Command5_Click}, {"Command6", &F1::Command6_Click},
        {"Command7", &F1::Command7_Click}, {"Command13", &F1::Command13_Click},
        {"Command14", &F1::Command14_Click}, {"C1", &F1::C1_Click},
    };
    for (const auto &entry : handlers)
        connect(button(QString::fromLatin1(entry.name)), &FormButton::clicked, this, entry.handler);
}

void F1::command1_Click() { navigate(this, QStringLiteral("CP")); }
void F1::Command2_Click() { navigate(this, QStringLiteral("OZU")); }
void F1::Command3_Click() { navigate(this, QStringLiteral("ШИНЫ")); }
void F1::Command4_Click() { navigate(this, QStringLiteral("VVOD")); }
void F1::Command5_Click() { navigate(this, QStringLiteral("VUVOD")); }
void F1::Command6_Click() { navigate(this, QStringLiteral("KEEP")); }
void F1::Command7_Click() { navigate(this, QStringLiteral("PEREDACHA")); }
void F1::Command13_Click() { navigate(this, QStringLiteral("test1")); }
void F1::Command14_Click() { navigate(this, QStringLiteral("Test2")); }
void F1::C1_Click() { exitConfirmation(); }
