#include "screens/shell/registrationscreen.h"

#include "app/navigation.h"
#include "app/pupil.h"
#include "screens/common/palette.h"
#include "screens/shell/registration.h"
#include "toolkit/formbutton.h"
#include "toolkit/messagebox.h"

#include <QComboBox>
#include <QLineEdit>

using namespace toolkit;

ScreenLayout RegistrationScreen::screenLayout()
{
    return {
        {.name = kName, .caption = "Регистрация", .clientWidth = 3495, .clientHeight = 3795,
         .background = palette::kRegistrationBackground},
        {
            {.kind = ControlKind::Label, .name = "Label1", .rect = {720, 240, 2295, 375},
             .text = "Фамилия, имя", .font = kComic1425, .buddy = "Text1"},
            {.kind = ControlKind::TextBox, .name = "Text1", .rect = {240, 720, 3015, 735},
             .font = kSansSerif12, .tab = 0, .accessibleName = "Фамилия, имя"},
            {.kind = ControlKind::Label, .name = "Label2", .rect = {1320, 1560, 1095, 495},
             .text = "Класс", .font = kComic1425, .buddy = "Combo1"},
            {.kind = ControlKind::Combo, .name = "Combo1", .rect = {600, 2160, 735, 465},
             .font = kComic12, .tab = 2, .items = {"7", "8", "9", "10", "11"},
             .accessibleName = "Класс, номер"},
            {.kind = ControlKind::Combo, .name = "Combo2", .rect = {1920, 2160, 735, 465},
             .font = kComic12, .tab = 3, .items = {"а", "б", "в", "г", "д", "е"},
             .accessibleName = "Класс, буква"},
            {.kind = ControlKind::Button, .name = "command1", .rect = {120, 2880, 3255, 855},
             .text = "Начнём, пожалуй =)", .font = kComic1425, .bg = palette::kGoButton, .tab = 1},
        },
    };
}

RegistrationScreen::RegistrationScreen()
    : Screen(screenLayout())
{
    connect(button(QStringLiteral("command1")), &FormButton::clicked, this, &RegistrationScreen::command1_Click);
}

void RegistrationScreen::command1_Click()
{
    const QString name = textBox(QStringLiteral("Text1"))->text();
    const QString classNumber = combo(QStringLiteral("Combo1"))->currentText();
    const QString classLetter = combo(QStringLiteral("Combo2"))->currentText();
    const RegistrationError error = checkRegistration(name, classNumber, classLetter);
    if (error != RegistrationError::None) {
        desktop().messageBox(registrationErrorPrompt(error), kWarningBox,
                             QString::fromUtf8(kRegistrationErrorTitle));
        return;
    }
    navigate(this, QStringLiteral("f1"));
    RegisteredPupil::instance().pupil = {name, classNumber, classLetter};
}
