// No screen cuts its texts: every label's text, wrapped at the label's width
// with its own font, stays inside the label and inside the window.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

#include <QLabel>
#include <QTest>
#include <QFontMetricsF>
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
    void exponentFollowsItsUnit_data();
    void exponentFollowsItsUnit();
};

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
            QVERIFY2(width <= text->width() + 0.5, qPrintable(paragraph));
        }
        layout.endLayout();
    }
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
    const qreal unitRight = text->x() + indent + line.cursorToX(int(unitEnd));
    const QString lineText = content.mid(line.textStart(), line.textLength());
    // Just before the exponent: the bold digit starts at its label's left
    // edge, and a gap of more than a few pixels reads as a stray figure.
    const qreal gap = power->x() - unitRight;
    const double zoom = toolkit::zoom();
    QVERIFY2(gap >= -1 * zoom && gap <= 4 * zoom,
             qPrintable(QString("\"%1\" ends at %2 px, the exponent starts at %3 px")
                            .arg(lineText).arg(unitRight).arg(power->x())));
    // Raised: the exponent's middle lies in the upper half of the unit's line.
    const qreal lineTop = text->y() + line.y();
    const qreal middle = power->y() + power->height() / 2.0;
    QVERIFY2(middle >= lineTop && middle <= lineTop + line.height() / 2,
             qPrintable(QString("line %1..%2 px, exponent's middle at %3 px")
                            .arg(lineTop).arg(lineTop + line.height()).arg(middle)));
}

QTEST_MAIN(LabelsFitTest)
#include "test_labelsfit.moc"
