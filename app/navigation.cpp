#include "app/navigation.h"

#include "app/screenregistry.h"
#include "toolkit/desktop.h"
#include "toolkit/screen.h"

#include <QGuiApplication>

void showScreen(const QString &name)
{
    toolkit::Screen *screen = ScreenRegistry::instance().screen(name);
    if (!screen)
        return;
    screen->show();
    // The headless platform used by the tests has no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        screen->raise();
    screen->activateWindow();
}

void navigate(QWidget *from, const QString &target)
{
    if (from)
        from->hide();
    showScreen(target);
}

void exitConfirmation()
{
    using namespace toolkit;
    if (desktop().messageBox(QStringLiteral("Вы уверены?"), MbOkCancel | MbCritical,
                             QStringLiteral("Выход из программы"))
        == IdOk)
        desktop().endProgram();
}
