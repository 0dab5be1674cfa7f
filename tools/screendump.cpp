// screen-dump OUTDIR: builds every screen offscreen through the registry and
// writes OUTDIR/NAME.png (the client area as the pupil sees it) and
// OUTDIR/screens.json (every screen's window and controls, in layout units).
// The result screens are shown for a sample pupil, "Иванов Иван", with a score
// that earns their mark.

#include "app/screenregistry.h"
#include "app/sharedstate.h"
#include "app/startup.h"
#include "toolkit/formpicture.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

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

QJsonObject controlEntry(const Screen &screen, const ControlSpec &spec)
{
    ControlRect rect = spec.rect;
    // Pictures report where they are now, which is where the layout puts them
    // on a freshly built screen.
    if (const FormPicture *pic = screen.picture(QString::fromUtf8(spec.name))) {
        rect.left = int(pic->left());
        rect.top = int(pic->top());
    }
    const bool hasText = spec.kind != ControlKind::Picture && spec.kind != ControlKind::Line
        && spec.kind != ControlKind::Frame;
    QJsonObject entry{
        {"name", QString::fromUtf8(spec.name)},
        {"kind", kindName(spec.kind)},
        {"parent", spec.parent ? QJsonValue(QString::fromUtf8(spec.parent)) : QJsonValue()},
        {"rect", QJsonArray{rect.left, rect.top, rect.width, rect.height}},
        {"text", hasText ? QJsonValue(QString::fromUtf8(spec.text)) : QJsonValue()},
        {"font", hasText ? QJsonValue(QJsonObject{{"family", spec.font.family},
                                                  {"pt", spec.font.pt},
                                                  {"bold", spec.font.bold}})
                         : QJsonValue()},
        {"align", hasText ? QJsonValue(spec.align == TextAlign::Centre ? "centre" : "left")
                          : QJsonValue()},
        {"fg", colour(spec.fg)},
        {"bg", colour(spec.bg)},
        {"tab", spec.tab >= 0 ? QJsonValue(spec.tab) : QJsonValue()},
        {"items", spec.kind == ControlKind::Combo ? QJsonValue(QJsonArray::fromStringList(spec.items))
                                                  : QJsonValue()},
        {"picture", spec.kind == ControlKind::Picture && spec.picture.asset
             ? QJsonValue(QJsonObject{{"asset", spec.picture.asset},
                                      {"px", QJsonArray{spec.picture.pxWidth, spec.picture.pxHeight}},
                                      {"stretch", spec.picture.stretch}})
             : QJsonValue()},
    };
    if (spec.tag)
        entry.insert("tag", spec.tag);
    return entry;
}

QJsonObject screenEntry(const Screen &screen)
{
    const WindowSpec &win = screen.layout().window;
    QJsonArray controls;
    for (const ControlSpec &spec : screen.layout().controls)
        controls.append(controlEntry(screen, spec));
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
            shared().PupilName = QStringLiteral("Иванов Иван");
            shared().Test1Score = qint16(sample.score);
            shared().Test2Score = sample.score;
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: screen-dump OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        QTextStream(stderr) << "screen-dump: cannot create " << out.path() << "\n";
        return 1;
    }
    prepareApplication(app);

    QJsonArray screens;
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const QString &name : ScreenRegistry::names()) {
        prepareSample(name);
        Screen *screen = registry.screen(name);
        screen->hide();
        screen->ensurePolished();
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
