// screen-dump OUTDIR: builds every screen offscreen through the registry and
// writes OUTDIR/NAME.png (the client area as the pupil sees it) and
// OUTDIR/screens.json (every screen's window and controls, in layout units;
// a button of a menu's table has its "target", the screen it opens, null for
// the exit confirmation). The real-window tests read their positions there.
// The result screens are shown for a sample pupil, "Иванов Иван", with a score
// that earns their mark. TEST_ZOOM, a factor, zooms the whole interface, as it
// does for the tests (0.83 is what a 1024×768 screen gets).

#include "toolsupport.h"
#include "app/screenregistry.h"
#include "program/screencatalogue.h"
#include "program/startup.h"
#include "screens/common/resultscreen.h"
#include "toolkit/formpicture.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <optional>

using namespace toolkit;

namespace {

const char *kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::Button: return "button";
    case ControlKind::TextBox: return "textbox";
    case ControlKind::Combo: return "combo";
    case ControlKind::Frame: return "frame";
    case ControlKind::Check: return "check";
    case ControlKind::Option: return "option";
    case ControlKind::Picture: return "picture";
    case ControlKind::Line: return "line";
    }
    return "";
}

QJsonValue colour(const std::optional<ColorRef> &ref)
{
    return ref ? QJsonValue(colorRefString(*ref)) : QJsonValue();
}

// A picture's size in pixels at 100 %, as it was rendered.
QJsonArray pixelSize(const char *asset)
{
    const QSize size = QImageReader(toolkit::pictureResourcePath(QString::fromUtf8(asset))).size();
    return QJsonArray{size.width(), size.height()};
}

// The screen a button of a menu leads to, by the menus' tables: a name, null
// for the exit confirmation, nothing for a button no menu's table names.
std::optional<QJsonValue> routeTarget(const char *screen, const char *button)
{
    for (const Route &route : menuRoutes())
        if (qstrcmp(route.screen, screen) == 0 && qstrcmp(route.button, button) == 0)
            return route.target ? QJsonValue(QString::fromUtf8(route.target)) : QJsonValue();
    return std::nullopt;
}

QJsonObject controlEntry(const Screen &screen, const ControlDesc &desc)
{
    ControlRect rect = desc.rect;
    // Pictures report where they are now, which is where the layout puts them
    // on a freshly built screen.
    if (desc.kind == ControlKind::Picture) {
        const FormPicture *pic = screen.picture(QString::fromUtf8(desc.name));
        rect.left = int(pic->left());
        rect.top = int(pic->top());
    }
    const bool hasText = desc.kind != ControlKind::Picture && desc.kind != ControlKind::Line
        && desc.kind != ControlKind::Frame;
    QJsonObject entry{
        {"name", QString::fromUtf8(desc.name)},
        {"kind", kindName(desc.kind)},
        {"parent", desc.parent ? QJsonValue(QString::fromUtf8(desc.parent)) : QJsonValue()},
        {"rect", QJsonArray{rect.left, rect.top, rect.width, rect.height}},
        {"text", hasText ? QJsonValue(QString::fromUtf8(desc.text)) : QJsonValue()},
        {"font", hasText ? QJsonValue(QJsonObject{{"family", desc.font.family},
                                                  {"pt", desc.font.pt},
                                                  {"bold", desc.font.bold}})
                         : QJsonValue()},
        {"align", hasText ? QJsonValue(desc.align == TextAlign::Centre ? "centre" : "left")
                          : QJsonValue()},
        {"fg", colour(desc.fg)},
        {"bg", colour(desc.bg)},
        {"tab", desc.tab >= 0 ? QJsonValue(desc.tab) : QJsonValue()},
        {"items", desc.kind == ControlKind::Combo ? QJsonValue(QJsonArray::fromStringList(desc.items))
                                                  : QJsonValue()},
        {"picture", desc.kind == ControlKind::Picture && desc.picture.asset
             ? QJsonValue(QJsonObject{{"asset", desc.picture.asset},
                                      {"px", pixelSize(desc.picture.asset)},
                                      {"stretch", desc.picture.stretch}})
             : QJsonValue()},
    };
    if (desc.tag)
        entry.insert("tag", desc.tag);
    if (desc.kind == ControlKind::Button)
        if (const auto target = routeTarget(screen.layout().window.name, desc.name))
            entry.insert("target", *target);
    return entry;
}

QJsonObject screenEntry(const Screen &screen)
{
    const WindowDesc &win = screen.layout().window;
    QJsonArray controls;
    for (const ControlDesc &desc : screen.layout().controls)
        controls.append(controlEntry(screen, desc));
    return {
        {"name", QString::fromUtf8(win.name)},
        {"caption", QString::fromUtf8(win.caption)},
        {"client", QJsonArray{win.clientWidth, win.clientHeight}},
        {"resizable", win.resizable},
        {"centred", win.centred},
        {"background", colour(win.background)},
        {"controls", controls},
    };
}

// The result screens show a sample pupil with a score that earns their mark,
// as a pupil would see them.
const struct {
    const char *screen;
    int score;
} kSampleScores[] = {
    {"two", 3}, {"Three", 4}, {"Four", 5}, {"five", 7},
    {"two2", 5}, {"three2", 8}, {"four2", 10}, {"five2", 12},
};

void prepareSample(const QString &screen)
{
    for (const auto &sample : kSampleScores) {
        if (screen == QLatin1String(sample.screen)) {
            auto *result = qobject_cast<ResultScreen *>(ScreenRegistry::instance().screen(screen));
            if (result)
                result->setOutcome({.score = sample.score, .details = {},
                                    .pupil = {QStringLiteral("Иванов Иван"), {}, {}}});
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    drawOffscreenUnlessChosen();
    QApplication app(argc, argv);
    if (!hasOneArgument(argc, "screen-dump OUTDIR"))
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        QTextStream(stderr) << "screen-dump: cannot create " << out.path() << "\n";
        return 1;
    }
    if (const double zoom = qEnvironmentVariable("TEST_ZOOM").toDouble(); zoom > 0)
        setZoom(zoom);
    prepareApplication(app);

    QJsonArray screens;
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const QString &name : ScreenRegistry::names()) {
        prepareSample(name);
        Screen *screen = registry.screen(name);
        screen->hide();
        screen->grab().save(out.filePath(name + QStringLiteral(".png")));
        screens.append(screenEntry(*screen));
    }
    QFile json(out.filePath(QStringLiteral("screens.json")));
    if (!json.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "screen-dump: cannot write " << json.fileName() << "\n";
        return 1;
    }
    json.write(QJsonDocument(screens).toJson(QJsonDocument::Indented));
    QTextStream(stdout) << "screen-dump: " << screens.size() << " screens written to " << out.path() << "\n";
    return 0;
}
