// The layer over Qt: the real message box, fonts, colours, twips, the objects
// that serve the whole program, and a screen's controls asked for by a name or
// kind it does not have.

#include "support/testsupport.h"

#include "toolkit/colorref.h"
#include "toolkit/fonts.h"
#include "toolkit/messagebox.h"
#include "toolkit/screen.h"
#include "toolkit/twips.h"
#include "toolkit/zoom.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

class ToolkitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestApplication(); }
    void messageBoxAnswers_data();
    void messageBoxAnswers();
    void fontSizesAreAt96Dpi_data();
    void fontSizesAreAt96Dpi();
    void layoutFamiliesUseEmbeddedFonts_data();
    void layoutFamiliesUseEmbeddedFonts();
    void colorRefs_data();
    void colorRefs();
    void twipsToPixels_data();
    void twipsToPixels();
    void mistakenControlEndsTheProgram_data();
    void mistakenControlEndsTheProgram();
    void newestAliveServes_data();
    void newestAliveServes();
};

using BoxAction = std::function<void(QWidget *)>;
Q_DECLARE_METATYPE(BoxAction)

void ToolkitTest::messageBoxAnswers_data()
{
    QTest::addColumn<bool>("confirmation"); // else a warning
    QTest::addColumn<BoxAction>("action");
    QTest::addColumn<bool>("ok");

    const BoxAction enter = [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); };
    const BoxAction escape = [](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); };
    const BoxAction close = [](QWidget *box) { box->close(); };
    QTest::newRow("Enter at once is OK") << true << enter << true;
    QTest::newRow("Escape is Cancel") << true << escape << false;
    QTest::newRow("closing the box is Cancel") << true << close << false;
    QTest::newRow("OK only: Enter") << false << enter << true;
    QTest::newRow("OK only: closing is OK") << false << close << true;
}

void ToolkitTest::messageBoxAnswers()
{
    QFETCH(bool, confirmation);
    QFETCH(BoxAction, action);
    QFETCH(bool, ok);

    toolkit::RealDesktop real;
    QString seenTitle;
    QString seenText;
    QString seenDescription; // what a screen reader reads as it announces the box
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenText = box->text();
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box))
            seenDescription = accessible->text(QAccessible::Description);
        seenIcon = box->icon();
        action(box);
    });
    const toolkit::MessageAnswer answer = toolkit::desktop().messageBox(
        "Вы уверены? <b>", confirmation ? toolkit::kConfirmationBox : toolkit::kWarningBox, "Заголовок");
    QCOMPARE(answer == toolkit::MessageAnswer::Ok, ok);
    QCOMPARE(seenTitle, QString("Заголовок"));
    QCOMPARE(seenText, QString("Вы уверены? <b>"));
    QCOMPARE(seenDescription, QString("Вы уверены? <b>"));
    QCOMPARE(seenIcon, confirmation ? QMessageBox::Critical : QMessageBox::Warning);
}

void ToolkitTest::fontSizesAreAt96Dpi_data()
{
    QTest::addColumn<double>("pt");
    QTest::addColumn<int>("px");
    QTest::newRow("8.25") << 8.25 << 11;
    QTest::newRow("9.75") << 9.75 << 13;
    QTest::newRow("12") << 12.0 << 16;
    QTest::newRow("14.25") << 14.25 << 19;
    QTest::newRow("15.75") << 15.75 << 21;
    QTest::newRow("18") << 18.0 << 24;
}

void ToolkitTest::fontSizesAreAt96Dpi()
{
    QFETCH(double, pt);
    QFETCH(int, px);
    QCOMPARE(toolkit::makeFont({"Comic Sans MS", pt}).pixelSize(), px);
}

void ToolkitTest::layoutFamiliesUseEmbeddedFonts_data()
{
    QTest::addColumn<QString>("layoutFamily");
    QTest::addColumn<QString>("rendered");
    QTest::newRow("Comic Sans MS") << "Comic Sans MS" << "Comic Relief";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "PT Sans";
}

void ToolkitTest::layoutFamiliesUseEmbeddedFonts()
{
    QFETCH(QString, layoutFamily);
    QFETCH(QString, rendered);
    const QByteArray family = layoutFamily.toUtf8();
    for (bool bold : {false, true}) {
        const QFont font = toolkit::makeFont({family.constData(), 12, bold});
        const QFontInfo info(font);
        QCOMPARE(info.family(), rendered);
        QCOMPARE(info.bold(), bold);
        // The Cyrillic letters come from the embedded font itself.
        QVERIFY(QFontMetrics(font).inFont(QChar(0x0436)));
    }
    QCOMPARE(QFontInfo(QFont(layoutFamily)).family(), rendered);
}

void ToolkitTest::colorRefs_data()
{
    QTest::addColumn<uint>("ref");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("light orange") << 0x0080C0FFu << QColor(255, 192, 128) << "0x0080C0FF";
    QTest::newRow("pale blue") << 0x00FFC0C0u << QColor(192, 192, 255) << "0x00FFC0C0";
    QTest::newRow("dark green") << 0x00008000u << QColor(0, 128, 0) << "0x00008000";
    QTest::newRow("black") << 0x00000000u << QColor(0, 0, 0) << "0x00000000";
    QTest::newRow("highlight text") << 0x8000000Eu
                                    << QGuiApplication::palette().color(QPalette::HighlightedText)
                                    << "0x8000000E";
}

void ToolkitTest::colorRefs()
{
    QFETCH(uint, ref);
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    QCOMPARE(toolkit::toQColor(ref), colour);
    QCOMPARE(toolkit::colorRefString(ref), text);
}

void ToolkitTest::twipsToPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("px");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("client width of f1") << 14700.0 << 980;
    QTest::newRow("negative left") << -360.0 << -24;
    QTest::newRow("odd client height") << 3795.0 << 253;
    QTest::newRow("real value rounds") << 12479.9 << 832;
}

void ToolkitTest::twipsToPixels()
{
    QFETCH(double, twips);
    QFETCH(int, px);
    QCOMPARE(toolkit::twipsToPixels(twips), px);
}

using ScreenCall = std::function<void(const toolkit::Screen &)>;
Q_DECLARE_METATYPE(ScreenCall)

void ToolkitTest::mistakenControlEndsTheProgram_data()
{
    QTest::addColumn<ScreenCall>("call");
    QTest::addColumn<QString>("message");
    QTest::newRow("a name the screen does not have")
        << ScreenCall([](const toolkit::Screen &screen) { screen.control(QStringLiteral("Lable1")); })
        << "The screen probe has no control Lable1";
    QTest::newRow("a typed getter, the same")
        << ScreenCall([](const toolkit::Screen &screen) { screen.label(QStringLiteral("Label2")); })
        << "The screen probe has no control Label2";
    QTest::newRow("a control of another kind")
        << ScreenCall([](const toolkit::Screen &screen) { screen.button(QStringLiteral("Label1")); })
        << "The control Label1 of the screen probe is a QLabel, not a toolkit::FormButton";
}

#ifdef Q_OS_UNIX
namespace {
// Where a forked copy of the test writes the messages it is ending with.
int lastWords = -1;
} // namespace
#endif

// A mistaken name or kind ends the program at once, saying which screen and
// control: watched in a forked copy of the test, which ends as Qt ends a
// program on a fatal message.
void ToolkitTest::mistakenControlEndsTheProgram()
{
#ifndef Q_OS_UNIX
    QSKIP("the end is watched in a forked copy of the test");
#else
    QFETCH(ScreenCall, call);
    QFETCH(QString, message);
    const toolkit::Screen screen({{.name = "probe", .clientWidth = 3000, .clientHeight = 2000},
                                  {{.kind = toolkit::ControlKind::Label, .name = "Label1",
                                    .rect = {120, 120, 2000, 615}, .text = "Надпись"}}});
    QCOMPARE(screen.control(QStringLiteral("Label1")), screen.label(QStringLiteral("Label1")));

    int channel[2];
    QCOMPARE(::pipe(channel), 0);
    const pid_t copy = ::fork();
    QVERIFY(copy >= 0);
    if (copy == 0) {
        ::close(channel[0]);
        lastWords = channel[1];
        std::signal(SIGABRT, SIG_DFL);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            const QByteArray bytes = text.toUtf8();
            if (::write(lastWords, bytes.constData(), size_t(bytes.size())) < 0)
                return;
        });
        call(screen);
        ::_exit(0); // the mistake went unnoticed
    }
    ::close(channel[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, int(n));
    ::close(channel[0]);
    int status = 0;
    QCOMPARE(::waitpid(copy, &status, 0), copy);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT,
             qPrintable(QStringLiteral("ended with status %1").arg(status)));
    QCOMPARE(QString::fromUtf8(said), message);
#endif
}

void ToolkitTest::newestAliveServes_data()
{
    QTest::addColumn<bool>("olderGoesFirst");
    QTest::newRow("newest goes first") << false;
    QTest::newRow("older goes first") << true;
}

// What serves the program is the newest object alive, whichever of two goes
// first; once both are gone, the one from before them serves again.
void ToolkitTest::newestAliveServes()
{
    QFETCH(bool, olderGoesFirst);
    const double before = toolkit::zoom();
    std::optional<toolkit::Zoom> older(std::in_place, 1.5);
    std::optional<toolkit::Zoom> newer(std::in_place, 2.0);
    QCOMPARE(toolkit::zoom(), 2.0);
    if (olderGoesFirst) {
        older.reset();
        QCOMPARE(toolkit::zoom(), 2.0);
        toolkit::setZoom(2.5);
        QCOMPARE(newer->factor(), 2.5);
        newer.reset();
    } else {
        newer.reset();
        QCOMPARE(toolkit::zoom(), 1.5);
        older.reset();
    }
    QCOMPARE(toolkit::zoom(), before);
}

QTEST_MAIN(ToolkitTest)
#include "test_toolkit.moc"
