#include "screens/content/categorymenu.h"

#include "app/navigation.h"
#include "screens/common/palette.h"
#include "toolkit/formbutton.h"

#include <cstring>

using namespace toolkit;

namespace {

ControlDesc buttonDesc(const MenuButton &button)
{
    ControlDesc desc{.kind = ControlKind::Button, .name = button.name, .rect = button.rect,
                     .text = button.caption, .font = kComic1425, .bg = palette::kInfoButton,
                     .tab = button.tab};
    if (!button.target) {
        desc.bg = palette::kExitButton;
    } else if (std::strcmp(button.target, "f1") == 0) {
        desc.bg = palette::kGoButton;
        desc.font = kComic12;
    }
    return desc;
}

} // namespace

ScreenLayout CategoryMenu::layoutOf(const CategoryMenuEntry &entry)
{
    ScreenLayout layout{{.name = entry.name, .caption = entry.caption,
                         .clientWidth = entry.clientWidth, .clientHeight = entry.clientHeight},
                        {}};
    layout.controls.push_back({.kind = ControlKind::Label, .name = "Label1", .rect = entry.titleRect,
                               .text = entry.caption, .font = kComic1575,
                               .align = TextAlign::Centre});
    for (const MenuButton &button : entry.buttons)
        layout.controls.push_back(buttonDesc(button));
    return layout;
}

CategoryMenu::CategoryMenu(const CategoryMenuEntry &entry)
    : Screen(layoutOf(entry))
{
    for (const MenuButton &desc : entry.buttons)
        leadTo(button(QString::fromUtf8(desc.name)), this, desc.target);
}
