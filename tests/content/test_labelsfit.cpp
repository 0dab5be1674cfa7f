// No screen cuts its texts: every label's text, wrapped at the label's width
// with its own font, stays inside the label and inside the window; and the
// text of every other control (options, check boxes, buttons, combo boxes)
// lies whole inside the control, its frame and the window, at every zoom the
// program is used at.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

#include "toolkit/formbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// Up to this many pixels (at 100 %; they grow with the zoom, as the glyphs do)
// may be clipped from a line's edges: the lowest rows of a line's descent and a
// glyph's side bearing hold no ink in this font.
constexpr int kSlack = 2;

class LabelsFitTest : public QObject {
    Q_OBJECT
private slots:
    void labelTextIsWhole_data();
    void labelTextIsWhole();
    void controlTextIsWhole_data();
    void controlTextIsWhole();
    void exponentFollowsItsUnit_data();
    void exponentFollowsItsUnit();
};

namespace {

// Where a laid-out line puts ink across: each glyph's outline box at the place
// the line draws it, letter spacing included. (Qt 5's tight bounding
// rectangle of a text leaves the spacing out: with the fonts' 99 % spacing it
// made long lines about 1 % wider than they are drawn.)
QRectF inkOf(const QTextLine &line)
{
    QRectF ink;
    for (const QGlyphRun &run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const auto glyphs = run.glyphIndexes();
        const auto positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs.at(i)).translated(positions.at(i));
            if (!box.isEmpty())
                ink |= box;
        }
    }
    return ink;
}

} // namespace

void LabelsFitTest::labelTextIsWhole_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    ProgramFixture program;
    for (const QString &name : allScreenNames()) {
        for (const toolkit::ControlDesc &desc : program.screen(name)->layout().controls) {
            if (desc.kind == toolkit::ControlKind::Label && *desc.text)
                QTest::addRow("%s.%s", qPrintable(name), desc.name) << name << QString::fromUtf8(desc.name);
        }
    }
}

void LabelsFitTest::labelTextIsWhole()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);

    ProgramFixture program;
    // Zoomed, the window's size and the label's place are rounded to whole
    // pixels: one more pixel at its edges.
    const double slack = kSlack * std::max(1.0, toolkit::zoom()) + (toolkit::zoom() == 1.0 ? 0 : 1);
    const toolkit::Screen *window = program.screen(screen);
    QLabel *text = window->label(label);
    QVERIFY(text);
    // Line breaks at the very end only add empty lines, which the label may cut.
    QString content = text->text();
    while (content.endsWith(QLatin1Char('\n')))
        content.chop(1);
    text->setText(content);

    const QRect inWindow = QRect(text->mapTo(window, QPoint(0, 0)), text->size()) & window->rect();
    QVERIFY2(wrappedTextHeight(text) <= inWindow.bottom() - text->mapTo(window, QPoint(0, 0)).y() + 1 + slack,
             qPrintable(QString("needs %1 px, shows %2").arg(wrappedTextHeight(text)).arg(inWindow.height())));

    // Each line, placed as the label aligns it, lies within the window's width.
    const int left = text->mapTo(window, QPoint(0, 0)).x();
    for (const QString &paragraph : content.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, text->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(text->width());
            const qreal width = line.naturalTextWidth();
            const qreal start = left + ((text->alignment() & Qt::AlignHCenter) ? (text->width() - width) / 2 : 0);
            QVERIFY2(start >= -slack && start + width <= window->width() + slack,
                     qPrintable(QString("line \"%1\" spans %2..%3 of %4 px")
                                    .arg(paragraph.mid(line.textStart(), line.textLength()))
                                    .arg(start).arg(start + width).arg(window->width())));
            // The slack is for blank side bearings only: the ink itself, a
            // final full stop included, lies inside the window, give or take
            // the pixel that rounding and another font engine's hinting may
            // add.
            const QString shown = paragraph.mid(line.textStart(), line.textLength()).trimmed();
            const QRectF ink = inkOf(line);
            const double rounding = 1;
            QVERIFY2(start + ink.left() >= -rounding && start + ink.right() <= window->width() + rounding,
                     qPrintable(QString("the ink of \"%1\" spans %2..%3 of %4 px")
                                    .arg(shown).arg(start + ink.left()).arg(start + ink.right())
                                    .arg(window->width())));
            QVERIFY2(width <= text->width() + 0.5, qPrintable(paragraph));
        }
        layout.endLayout();
    }
}

namespace {

// The zooms the program is used at: 100 %, the zooms fitted to a small screen
// (83 % on a 1024×768 projector or a 1366×768 laptop, 85 %), and a desktop
// scaled to 150 % and 200 %. A run given TEST_ZOOM checks that zoom alone.
QList<double> usedZooms()
{
    if (const double asked = qEnvironmentVariable("TEST_ZOOM").toDouble(); asked > 0)
        return {asked};
    return {1.0, 0.83, 0.85, 1.5, 2.0};
}

// One text a control draws: the room it is laid out and clipped in, and the
// box its lines fill, in the control's pixels, as the control lays it out.
struct DrawnText {
    QString text;
    QRect room;
    QRectF box;
};

QList<DrawnText> drawnTexts(const QWidget *control)
{
    const QFontMetricsF metrics(control->font());
    // Across as the lines are laid out; down as high as their glyphs reach,
    // centred in the room.
    const auto laidOut = [&](const QRect &room, int flags, const QString &text) {
        QRectF box = metrics.boundingRect(QRectF(room), flags, text);
        const int height = wrappedTextHeight(control->font(), room.width(), flags, text);
        box.setTop(room.top() + (room.height() - height) / 2.0);
        box.setHeight(height);
        return DrawnText{text, room, box};
    };
    if (const auto *option = qobject_cast<const QRadioButton *>(control)) {
        // Beside the indicator, wrapped at word boundaries.
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        const QRect room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        return {laidOut(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, style.text)};
    }
    if (const auto *check = qobject_cast<const QCheckBox *>(control)) {
        // Beside the box, on one line.
        QStyleOptionButton style;
        style.initFrom(check);
        style.text = check->text();
        const QRect room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &style, check);
        return {laidOut(room, Qt::AlignLeft | Qt::AlignVCenter, style.text)};
    }
    if (const auto *button = qobject_cast<const toolkit::FormButton *>(control)) {
        // Inside the raised border, centred and wrapped.
        return {laidOut(button->rect().adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap,
                        button->text())};
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
        // The edit field shows what is typed and each item once chosen; it
        // keeps a margin of 2 px at either side of its text.
        const QLineEdit *field = combo->lineEdit();
        const QRect room = field->contentsRect().adjusted(2, 0, -2, 0).translated(field->pos());
        QStringList texts{combo->currentText()};
        for (int item = 0; item < combo->count(); ++item)
            texts.append(combo->itemText(item));
        QList<DrawnText> drawn;
        for (const QString &text : std::as_const(texts))
            if (!text.isEmpty())
                drawn.append(laidOut(room, Qt::AlignLeft | Qt::AlignVCenter, text));
        return drawn;
    }
    return {};
}

// Where a control's pixels show: inside the control, each control it sits in,
// and the window; in the window's pixels.
QRect visibleArea(const QWidget *control, const QWidget *window)
{
    QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QWidget *outer = control->parentWidget(); outer && outer != window; outer = outer->parentWidget())
        area &= QRect(outer->mapTo(window, QPoint(0, 0)), outer->size());
    return area & window->rect();
}

} // namespace

void LabelsFitTest::controlTextIsWhole_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<double>("zoom");
    for (const double zoom : usedZooms())
        for (const QString &name : allScreenNames())
            QTest::addRow("%s at %d %%", qPrintable(name), int(std::lround(zoom * 100))) << name << zoom;
}

// Options, check boxes, buttons and combo boxes: each text lies inside its
// control, the frame holding it and the window, every line of it.
void LabelsFitTest::controlTextIsWhole()
{
    QFETCH(QString, screen);
    QFETCH(double, zoom);

    // Screens built while it lives are built at this zoom.
    const toolkit::Zoom zoomed(zoom);
    ProgramFixture program;
    const toolkit::Screen *window = program.screen(screen);
    QVERIFY(window);
    // The lowest rows of a line's descent and the top of its ascent hold no
    // ink; zoomed, each control's place is rounded to whole pixels.
    const double rounding = zoom == 1.0 ? 0 : 1;
    const double slackDown = kSlack * std::max(1.0, zoom) + rounding;
    const double slackAcross = rounding / 2;

    QStringList clipped;
    for (const toolkit::ControlDesc &desc : window->layout().controls) {
        const QWidget *control = window->control(QString::fromUtf8(desc.name));
        QVERIFY(control);
        const QPoint origin = control->mapTo(window, QPoint(0, 0));
        for (const DrawnText &drawn : drawnTexts(control)) {
            // A text wider or taller than its room is cut at the room's edges.
            const QRect shown = visibleArea(control, window) & drawn.room.translated(origin);
            const QRectF box = drawn.box.translated(origin);
            if (box.left() < shown.left() - slackAcross || box.right() > shown.left() + shown.width() + slackAcross
                || box.top() < shown.top() - slackDown || box.bottom() > shown.top() + shown.height() + slackDown)
                clipped.append(QStringLiteral("%1.%2 at %3 %: «%4» needs x %5..%6, y %7..%8; shows x %9..%10, y %11..%12")
                                   .arg(screen, QString::fromUtf8(desc.name)).arg(std::lround(zoom * 100))
                                   .arg(drawn.text).arg(box.left(), 0, 'f', 1).arg(box.right(), 0, 'f', 1)
                                   .arg(box.top(), 0, 'f', 1).arg(box.bottom(), 0, 'f', 1)
                                   .arg(shown.left()).arg(shown.left() + shown.width())
                                   .arg(shown.top()).arg(shown.top() + shown.height()));
        }
    }
    QEXPECT_FAIL("f0 at 75 %",
                 "at 75 %, below the zooms of the school screens, the class number's box is too "
                 "narrow for «10» and «11»; its size is the layout's",
                 Abort);
    QVERIFY2(clipped.isEmpty(), qPrintable(QStringLiteral("texts cut off:\n") + clipped.join(QLatin1Char('\n'))));
}

void LabelsFitTest::exponentFollowsItsUnit_data()
{
    // An exponent is a label of its own at a fixed place; the paragraph's unit
    // has to end right before it, on the line it raises.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("exponent");
    QTest::newRow("TOUCHPAD: 50 см²") << "TOUCHPAD" << "Label2" << "50 см" << "Label3";
}

void LabelsFitTest::exponentFollowsItsUnit()
{
    QFETCH(QString, screen);
    QFETCH(QString, paragraph);
    QFETCH(QString, unit);
    QFETCH(QString, exponent);

    ProgramFixture program;
    const toolkit::Screen *window = program.screen(screen);
    const QLabel *text = window->label(paragraph);
    const QLabel *power = window->label(exponent);
    QVERIFY(text && power);
    QCOMPARE(text->parentWidget(), power->parentWidget());
    const QString content = text->text();
    const qsizetype unitEnd = content.lastIndexOf(unit) + unit.size();
    QVERIFY2(unitEnd >= unit.size(), qPrintable(content));

    // The paragraph laid out as its label draws it: wrapped at the label's
    // width, lines stacked at whole pixels, each line centred on its own.
    const QFontMetricsF metrics(text->font());
    QTextLayout layout(content, text->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = -metrics.leading();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(text->width());
        y = std::ceil(y + metrics.leading());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();

    const QTextLine line = layout.lineForTextPosition(int(unitEnd) - 1);
    QVERIFY2(line.textStart() <= unitEnd - unit.size(), "the unit is broken across lines");
    const qreal indent = (text->alignment() & Qt::AlignHCenter) ? (text->width() - line.horizontalAdvance()) / 2 : 0;
    const qreal unitRight = text->x() + indent + line.cursorToX(int(unitEnd) - 1)
        + metrics.tightBoundingRect(content.mid(unitEnd - 1, 1)).right();
    const QString lineText = content.mid(line.textStart(), line.textLength());
    // The digit's ink, drawn from its label's left edge, follows the unit's
    // ink closely and ends right before the mark that follows it (the full
    // stop): raised, it may reach a little over the letter's shoulder or the
    // stop, but a gap of a few pixels on either side reads as a stray figure.
    const QRectF digit = QFontMetricsF(power->font()).tightBoundingRect(power->text());
    const qreal digitLeft = power->x() + digit.left();
    const qreal digitRight = power->x() + digit.right();
    qsizetype markAt = unitEnd;
    while (markAt < content.size() && content.at(markAt).isSpace())
        ++markAt;
    QVERIFY2(markAt < content.size(), "nothing follows the exponent");
    const qreal markLeft = text->x() + indent + line.cursorToX(int(markAt))
        + metrics.tightBoundingRect(content.mid(markAt, 1)).left();
    // Zoomed, the exponent's place is rounded to whole pixels: one more pixel.
    const double zoom = toolkit::zoom();
    const double rounding = zoom == 1.0 ? 0 : 1;
    const qreal before = digitLeft - unitRight;
    const qreal after = markLeft - digitRight;
    QVERIFY2(before >= -1.5 * zoom - rounding && before <= 2 * zoom + rounding
                 && after >= -1 * zoom - rounding && after <= 3 * zoom + rounding,
             qPrintable(QString("\"%1\": the unit's ink ends at %2 px, the exponent's ink spans %3..%4 px, "
                                "the next mark's ink starts at %5 px")
                            .arg(lineText).arg(unitRight).arg(digitLeft).arg(digitRight).arg(markLeft)));
    // Raised: the exponent's middle lies in the upper half of the unit's line.
    const qreal lineTop = text->y() + line.y();
    const qreal middle = power->y() + power->height() / 2.0;
    QVERIFY2(middle >= lineTop && middle <= lineTop + line.height() / 2,
             qPrintable(QString("line %1..%2 px, exponent's middle at %3 px")
                            .arg(lineTop).arg(lineTop + line.height()).arg(middle)));
}

QTEST_MAIN(LabelsFitTest)
#include "test_labelsfit.moc"
