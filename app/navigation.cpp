#include "app/navigation.h"

#include "app/screenregistry.h"
#include "toolkit/messagebox.h"
#include "toolkit/screen.h"

#include <QAbstractButton>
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
    // A name no screen has changes nothing: the current screen stays shown.
    if (!ScreenRegistry::knows(target)) {
        qWarning("navigate: there is no screen named \"%s\"", qUtf8Printable(target));
        return;
    }
    if (from)
        from->hide();
    showScreen(target);
}

void leadTo(QAbstractButton *button, QWidget *from, const char *target)
{
    if (!target) {
        QObject::connect(button, &QAbstractButton::clicked, from, [] { exitConfirmation(); });
        return;
    }
    const QString name = QString::fromUtf8(target);
    QObject::connect(button, &QAbstractButton::clicked, from, [from, name] { navigate(from, name); });
}

void exitConfirmation()
{
    using namespace toolkit;
    // After OK the program ends once the event loop has delivered what is
    // already queued: a second press of "Выход" in that time would open the
    // box again, and Qt would close it at once, unasked.
    ScreenRegistry &run = ScreenRegistry::instance();
    if (run.ending())
        return;
    if (desktop().messageBox(QStringLiteral("Вы уверены?"), kConfirmationBox,
                             QStringLiteral("Выход из программы"))
        == MessageAnswer::Ok) {
        run.setEnding();
        desktop().endProgram();
    }
}
