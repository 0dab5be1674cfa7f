#include "screens/content/infoscreen.h"

#include "app/navigation.h"
#include "toolkit/formbutton.h"

InfoScreen::InfoScreen(InfoScreenEntry entry)
    : Screen(std::move(entry.layout))
    , m_returnTo(QString::fromUtf8(entry.returnTo))
{
    connect(button(QStringLiteral("command1")), &toolkit::FormButton::clicked, this,
            &InfoScreen::command1_Click);
}

void InfoScreen::command1_Click()
{
    navigate(this, m_returnTo);
}
