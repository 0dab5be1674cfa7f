#pragma once

#include "toolkit/colorref.h"
#include "toolkit/fonts.h"
#include "toolkit/twips.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace toolkit {

enum class ControlKind { Label, Button, TextBox, Combo, Frame, Check, Option, Picture, Line };
enum class TextAlign { Left, Centre };

// A picture control's content: a file of the program's resources (":/pictures/...",
// rendered at the size assets/pictures/sizes.txt gives), drawn stretched to the
// control or at natural size.
struct PictureDesc {
    const char *asset = nullptr;
    bool stretch = false;
    // What the picture shows, in Russian, for screen readers.
    const char *accessibleName = nullptr;
    const char *accessibleDescription = nullptr;
};

// One control of a layout. Texts are UTF-8 and used exactly as written.
struct ControlDesc {
    ControlKind kind = ControlKind::Label;
    const char *name = "";
    ControlRect rect{};          // lines: X1, Y1, X2, Y2
    const char *text = "";       // caption or initial text
    FontDesc font{};
    TextAlign align = TextAlign::Left;
    std::optional<ColorRef> fg{}; // empty: the default text colour
    std::optional<ColorRef> bg{}; // empty: transparent label, default colour otherwise
    int tab = -1;                // position in the tab order; -1 when the layout gives none.
                                 // A picture with a position takes the focus by Tab only.
    const char *parent = nullptr; // name of the frame that holds the control
    QStringList items{};         // combo box list
    PictureDesc picture{};
    int tag = 0;                 // pictures: the number kept in their Tag
    // What a screen reader announces for the control, when its own text does
    // not say it (empty: the control's text). Pictures take theirs from picture.
    QString accessibleName{};
    QString accessibleDescription{};
    const char *buddy = nullptr; // labels: the control they name
};

struct WindowDesc {
    const char *name = "";
    const char *caption = "";
    int clientWidth = 0;  // twips
    int clientHeight = 0; // twips
    bool resizable = false; // resizable border with minimise and maximise boxes
    bool centred = true;    // centred when first shown, else the system's placement
    std::optional<ColorRef> background{}; // empty: the system's window colour
    const char *accessibleName = nullptr;  // empty: the caption
};

struct ScreenLayout {
    WindowDesc window;
    std::vector<ControlDesc> controls;
};

} // namespace toolkit
