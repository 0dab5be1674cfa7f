#pragma once

#include "app/navigation.h"
#include "app/pupil.h"
#include "app/screenregistry.h"
#include "support/logicsupport.h"
#include "toolkit/focusmark.h"
#include "toolkit/formpicture.h"

#include <QList>
#include <QPoint>
#include <QTest>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QWidget;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
class QPointingDevice;
using TouchScreen = QPointingDevice;
#else
class QTouchDevice;
using TouchScreen = QTouchDevice;
#endif
namespace toolkit {
class Screen;
}

// One fresh run of the program per test: no screen exists, nobody is
// registered, and the fake desktop answers. What the program holds
// program-wide is the fixture's own while it lives (toolkit/current.h).
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();

    // Start-up as the program does it: f1 is created hidden and f0 shows.
    void start();
    // Start-up and a successful registration; the main menu is shown. False,
    // with the test failed, when a control is missing.
    [[nodiscard]] bool startRegistered(const QString &pupil = QStringLiteral("Иванов Иван"));

    toolkit::Screen *screen(const QString &name);
    // The pupil registered in this run (none until a registration succeeds).
    const Pupil &pupil() const { return registered.pupil; }
    FakeDesktop desktop;
    // Each run starts on the mouse, with no focus mark, and decodes its pictures.
    toolkit::KeyboardNavigation keyboard;
    toolkit::RecentPictures pictures;
    RegisteredPupil registered;
    // The screens of this run, deleted with it.
    std::optional<ScreenRegistry> screens{std::in_place};
};

// Runs a helper that checks with QVERIFY/QCOMPARE and ends the calling test
// (or helper) when the helper failed.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// Names of the screens that are visible now.
QStringList visibleScreens();

// The score in the outcome a result screen holds ("two" … "five2"); 0 for a
// result screen not made yet.
int resultScore(const QString &screen);
// Hands a result screen, made now if need be, an outcome with that score and
// no details for the registered pupil, as its test's "Результат" does before
// showing it.
void setResultScore(const QString &screen, int score);

// A left click in the middle of a widget, with real mouse events.
void clickWidget(QWidget *widget);
// Clicks the control of that name on the screen of that name. False, with the
// test failed, when there is no such control: check it with QVERIFY so that
// the test ends there.
[[nodiscard]] bool clickControl(const QString &screen, const QString &control);
// Moves the pointer to pos (widget pixels) with these buttons held, as a real
// mouse-move event to the widget. (QTest::mouseMove on a widget only moves the
// cursor with some Qt versions, and never says which buttons are held.)
void moveMouse(QWidget *widget, QPoint pos, Qt::MouseButtons held = Qt::LeftButton);

// Applies the program's screen catalogue, fonts and look once per test program;
// the variable TEST_ZOOM, a factor, zooms the whole interface for that program.
void prepareTestApplication();

// The names of all the program's screens, in the program's order.
const QStringList &allScreenNames();

class QFont;
class QLabel;
// Height in pixels that the label's text needs when wrapped at the label's
// width with its own font, down to the last line's glyphs; compare with
// label->height() to see that no line is cut.
int wrappedTextHeight(const QLabel *label);
// The same for a text laid out with these flags at this width in this font.
int wrappedTextHeight(const QFont &font, int width, int flags, const QString &text);

// Types text into a widget with real key events, one character at a time;
// unlike QTest::keyClicks it takes any Unicode text.
void typeText(QWidget *widget, const QString &text);

// The ways between screens that the menus' tables state (menuRoutes()) and
// that lead away from the main menu: each to a screen one step further from
// it than the button's own screen. The others are ways back.
std::vector<Route> forwardRoutes();

// Test data: the columns "button" and "target" with a row for each button of
// the main menu that opens a screen, from the main menu's table.
void addMainMenuRows();

// A touch screen for QTest::touchEvent (Qt 6 calls it a pointing device, Qt 5
// a touch device). Qt 6 leaves it to the caller, and owner (the test object)
// deletes it; Qt 5 keeps its touch devices itself, to delete as it ends.
TouchScreen *createTouchScreen(QObject *owner);

