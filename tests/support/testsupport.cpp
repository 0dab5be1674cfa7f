#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "program/screencatalogue.h"
#include "program/startup.h"
#include "screens/common/resultscreen.h"
#include "screens/shell/mainmenu.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

#include <QApplication>
#include <QHash>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRawFont>
#include <QtEndian>
#include <QTest>

#include <cmath>

void prepareTestApplication()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // TEST_ZOOM runs a test program with the whole interface zoomed.
    if (const double zoom = qEnvironmentVariable("TEST_ZOOM").toDouble(); zoom > 0)
        toolkit::setZoom(zoom);
    prepareApplication(*qApp);
}

const QStringList &allScreenNames()
{
    prepareTestApplication();
    return ScreenRegistry::names();
}

ProgramFixture::ProgramFixture()
{
    prepareTestApplication();
}

ProgramFixture::~ProgramFixture()
{
    screens.reset();
}

void ProgramFixture::start()
{
    startProgram();
}

bool ProgramFixture::startRegistered(const QString &pupil)
{
    start();
    toolkit::Screen *f0 = screen(QStringLiteral("f0"));
    f0->textBox(QStringLiteral("Text1"))->setText(pupil);
    f0->combo(QStringLiteral("Combo1"))->setEditText(QStringLiteral("7"));
    f0->combo(QStringLiteral("Combo2"))->setEditText(QStringLiteral("а"));
    return clickControl(QStringLiteral("f0"), QStringLiteral("command1"));
}

toolkit::Screen *ProgramFixture::screen(const QString &name)
{
    return ScreenRegistry::instance().screen(name);
}

QStringList visibleScreens()
{
    QStringList names;
    for (const QString &name : allScreenNames()) {
        toolkit::Screen *screen = ScreenRegistry::instance().existing(name);
        if (screen && screen->isVisible())
            names << name;
    }
    return names;
}

int resultScore(const QString &screen)
{
    const auto *result = qobject_cast<const ResultScreen *>(ScreenRegistry::instance().existing(screen));
    return result ? result->outcome().score : 0;
}

void setResultScore(const QString &screen, int score)
{
    if (auto *result = qobject_cast<ResultScreen *>(ScreenRegistry::instance().screen(screen)))
        result->setOutcome({.score = score, .details = {}, .pupil = RegisteredPupil::instance().pupil});
    else
        qWarning("setResultScore: \"%s\" is no result screen", qUtf8Printable(screen));
}

void clickWidget(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

bool clickControl(const QString &screen, const QString &control)
{
    toolkit::Screen *s = ScreenRegistry::instance().screen(screen);
    QWidget *widget = s ? s->control(control) : nullptr;
    if (!widget) {
        QTest::qFail(qPrintable(QStringLiteral("no control %1.%2").arg(screen, control)),
                     __FILE__, __LINE__);
        return false;
    }
    clickWidget(widget);
    return true;
}

void moveMouse(QWidget *widget, QPoint pos, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

namespace {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
// Qt 5's FreeType engine rounds a font's ascent up and its descent down to
// whole pixels and puts the difference into a negative leading, so its
// metrics claim up to 2 px more than the glyphs reach. Qt 6 reports the
// font's own unrounded values (the "hhea" table, in 1/64 px), which are used
// here so that both measure alike.
struct DesignMetrics {
    qreal height = 0;
    qreal lineSpacing = 0;
};

DesignMetrics designMetrics(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.fontTable("hhea");
    if (hhea.size() < 10 || raw.unitsPerEm() <= 0)
        return {};
    const auto field = [&](int offset) {
        const qint16 units = qint16(qFromBigEndian<quint16>(hhea.constData() + offset));
        return std::round(units * raw.pixelSize() * 64 / raw.unitsPerEm()) / 64;
    };
    const qreal height = field(4) - field(6);
    return {height, height + std::max<qreal>(field(8), 0)};
}
#endif
} // namespace

int wrappedTextHeight(const QLabel *label)
{
    return wrappedTextHeight(label->font(), label->width(), int(Qt::TextWordWrap | label->alignment()),
                             label->text());
}

int wrappedTextHeight(const QFont &font, int width, int flags, const QString &text)
{
    const QFontMetricsF metrics(font);
    qreal laidOut = metrics.boundingRect(QRectF(0, 0, width, 100000), flags, text).height();
    qreal height = metrics.height();
    qreal lineSpacing = metrics.lineSpacing();
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    const DesignMetrics design = designMetrics(font);
    if (design.height > 0) {
        const int lines = 1 + int(std::lround((laidOut - height) / lineSpacing));
        height = design.height;
        lineSpacing = design.lineSpacing;
        laidOut = (lines - 1) * std::ceil(lineSpacing) + height;
    }
#endif
    // Lines are stacked at whole pixels; the last line's box ends below its
    // glyphs by that rounding, which a label may cut without losing any ink.
    const qreal rounding = std::ceil(lineSpacing) - height;
    return int(std::floor(laidOut - rounding));
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

std::vector<Route> forwardRoutes()
{
    const std::vector<Route> routes = menuRoutes();
    // Steps from the main menu, breadth first.
    QHash<QString, int> steps{{QString::fromUtf8(MainMenu::kName), 0}};
    QStringList queue{QString::fromUtf8(MainMenu::kName)};
    while (!queue.isEmpty()) {
        const QString screen = queue.takeFirst();
        for (const Route &route : routes) {
            const QString target = QString::fromUtf8(route.target);
            if (route.target && screen == QString::fromUtf8(route.screen) && !steps.contains(target)) {
                steps.insert(target, steps.value(screen) + 1);
                queue << target;
            }
        }
    }
    std::vector<Route> forward;
    for (const Route &route : routes) {
        const QString screen = QString::fromUtf8(route.screen);
        if (route.target && steps.contains(screen)
            && steps.value(QString::fromUtf8(route.target), -1) == steps.value(screen) + 1)
            forward.push_back(route);
    }
    return forward;
}

void addMainMenuRows()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    for (const Route &route : MainMenu::routes())
        if (route.target)
            QTest::addRow("%s %s", route.button, route.target)
                << QString::fromUtf8(route.button) << QString::fromUtf8(route.target);
}

TouchScreen *createTouchScreen(QObject *owner)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    device->setParent(owner);
    return device;
#else
    Q_UNUSED(owner);
    return QTest::createTouchDevice(QTouchDevice::TouchScreen);
#endif
}

