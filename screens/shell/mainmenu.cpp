#include "screens/shell/mainmenu.h"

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
            .picture = {.asset = "arrow.bmp", .stretch = true,
                        .accessibleName = meaning,
                        .accessibleDescription = "Двойная стрелка"}};
}

// The buttons of the diagram and below it: each block opens the screen about
// it, "Тест 1" and "Тест 2" their tests; "Выход" (no screen) asks whether to
// end the program.
struct MainMenuButton {
    const char *name;
    const char *text;
    ControlRect rect;
    FontDesc font;
    ColorRef background;
    int tab;
    const char *target;
};

const MainMenuButton kButtons[] = {
    {"command1", "Центральный процессор", {600, 2640, 3015, 1335}, kComic18, palette::kInfoButton, 1, "CP"},
    {"Command2", "Оперативная память", {11160, 2640, 2895, 1335}, kComic18, palette::kInfoButton, 2, "OZU"},
    {"Command3", "Магистраль (содержит три шины — шину данных, шину адреса и\u00a0шину управления)",
     {600, 5160, 13455, 1455}, kComic18, palette::kInfoButton, 3, "ШИНЫ"},
    {"Command4", "Устройства ввода информации", {600, 7680, 2895, 1815}, kComic18, palette::kInfoButton, 4,
     "VVOD"},
    {"Command5", "Устройства вывода информации", {4080, 7680, 2895, 1815}, kComic18, palette::kInfoButton,
     5, "VUVOD"},
    {"Command6", "Устройства хранения информации", {11160, 7680, 2895, 1815}, kComic18,
     palette::kInfoButton, 6, "KEEP"},
    {"Command7", "Устройства передачи информации", {7560, 7680, 2895, 1815}, kComic18,
     palette::kInfoButton, 7, "PEREDACHA"},
    {"C1", "Выход", {12360, 12000, 1695, 855}, kComic1425, palette::kExitButton, 13, nullptr},
    {"Command13", "Тест 1", {600, 12000, 1695, 855}, kComic1425, palette::kTestButton, 14, "test1"},
    {"Command14", "Тест 2", {2520, 12000, 1695, 855}, kComic1425, palette::kTestButton, 15, "Test2"},
};

} // namespace

ScreenLayout MainMenu::screenLayout()
{
    ScreenLayout result{
        {.name = kName, .caption = "Архитектура компьютера", .clientWidth = kClientWidth, .clientHeight = kClientHeight},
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
        },
    };
    for (const MainMenuButton &button : kButtons)
        result.controls.push_back({.kind = ControlKind::Button, .name = button.name, .rect = button.rect,
                                   .text = button.text, .font = button.font, .bg = button.background,
                                   .tab = button.tab});
    return result;
}

std::vector<Route> MainMenu::routes()
{
    std::vector<Route> result;
    for (const MainMenuButton &button : kButtons)
        result.push_back({kName, button.name, button.target});
    return result;
}

MainMenu::MainMenu()
    : Screen(screenLayout())
{
    // A screen reader reads the window's description when the menu comes up:
    // the introduction above the diagram, without its indent and the word
    // joiner that only keeps a line whole on the screen.
    setAccessibleDescription(label(QStringLiteral("Label1"))->text().remove(QChar(0x2060)).trimmed());

    for (const MainMenuButton &entry : kButtons)
        leadTo(button(QString::fromLatin1(entry.name)), this, entry.target);
}
