// Texts, marks of check boxes and option buttons, and frames drawn from what
// the program keeps between paints look exactly as the style and QPainter
// draw them afresh: in every state of the control, at 100 %, 150 % and 200 %,
// at places that start on every fraction of a device pixel, and over a
// background that is not plain.

#include "support/testsupport.h"

#include "toolkit/drawingcache.h"
#include "toolkit/fonts.h"
#include "toolkit/textcache.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>

#include <functional>

// Each test slot draws one case twice through sameAtEveryPlace: directly with the base style or
// QPainter, and through QApplication::style() or toolkit::drawLaidOutText. The row passes only
// when every pixel matches on every background and at every place.
class KeptDrawingsTest : public QObject {
    Q_OBJECT
private slots:
    // What is kept is dropped only here: each row finds the drawings of the
    // rows before it kept, and must not be given one of them.
    void initTestCase()
    {
        prepareTestApplication();
        toolkit::forgetKeptDrawings();
        toolkit::forgetLaidOutText();
    }
    void marksMatchTheStyle_data();
    void marksMatchTheStyle();
    void framesMatchTheStyle_data();
    void framesMatchTheStyle();
    void textMatchesQPainter_data();
    void textMatchesQPainter();
};

namespace {

// Device pixel ratios that each data function multiplies its cases by, so every case runs at 100
// %, 150 % and 200 %.
const QList<qreal> kRatios{1.0, 1.5, 2.0};

// Plain backgrounds of two colours (`stripe` below 0), then backgrounds of
// stripes in two shades, so that a drawing kept over one background is not
// given back over another.
QImage background(qreal ratio, int stripe)
{
    // Sizes are logical; at ratio 1.5 the image is 120 × 90 device pixels.
    const QSize logical(80, 60);
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Stripe -1 is plain light yellow and -2 plain beige. Stripes 0 and 1 are beige with
    // light-yellow stripes.
    image.fill(stripe == -1 ? QColor(255, 255, 224) : QColor(236, 233, 216));
    QPainter painter(&image);
    // The `stripe >= 0` test keeps plain backgrounds plain. Stripe 1 paints 2-wide bars at x = 1,
    // 8, 15, … up to 78.
    for (int x = stripe; stripe >= 0 && x < logical.width(); x += 7)
        painter.fillRect(QRect(x, 0, 2, logical.height()), QColor(255, 255, 224));
    return image;
}

using Drawing = std::function<void(QPainter &, QPoint)>;

// Draws `expected` and `kept` (twice: the first time fills what is kept) at
// places with every offset, and stops the test at the first pixel that differs.
bool sameAtEveryPlace(qreal ratio, const Drawing &expected, const Drawing &kept)
{
    // Runs -2 to 1: the two plain backgrounds first, then the two striped ones.
    for (int stripe = -2; stripe < 2; ++stripe) {
        // At ratio 1.5 an odd logical coordinate lands mid-pixel (3 → 4.5) and an even one on a
        // whole pixel (4 → 6). The four places mix both parities in x and y.
        for (const QPoint at : {QPoint(3, 4), QPoint(4, 3), QPoint(6, 6), QPoint(5, 7)}) {
            QImage fresh = background(ratio, stripe);
            // A copy of the bare background, taken before `expected` paints on `fresh`. Each round
            // of the kept drawing starts from it.
            QImage fromKept = fresh;
            {
                QPainter painter(&fresh);
                expected(painter, at);
            }
            // Round 0 finds nothing kept for this case and fills the store; round 1 must draw from
            // what was kept. Both rounds are compared, so either path can fail the row.
            for (int round = 0; round < 2; ++round) {
                QImage drawn = fromKept;
                {
                    QPainter painter(&drawn);
                    kept(painter, at);
                }
                // One differing pixel ends the whole check. The warning names the place,
                // background and round so the caller's QVERIFY failure can be traced.
                if (drawn != fresh) {
                    qWarning("differs at (%d, %d), stripes %d, round %d", at.x(), at.y(), stripe, round);
                    return false;
                }
            }
        }
    }
    return true;
}

// The expected drawing comes from the style under any QProxyStyle, the kept one from the
// application's style. Without a proxy, both sides use the same style object.
QStyle *baseStyle()
{
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    return proxy ? proxy->baseStyle() : QApplication::style();
}

QString ratioName(qreal ratio)
{
    // 1.5 gives qRound(150.0) = 150, so "150 %", which appears in each row name.
    return QStringLiteral("%1 %").arg(qRound(ratio * 100));
}

} // namespace

void KeptDrawingsTest::marksMatchTheStyle_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("state");
    QTest::addColumn<qreal>("ratio");
    // Rows without State_Enabled are the disabled ones; the option builder switches their palette
    // to the Disabled group.
    const struct {
        const char *name;
        QStyle::State state;
    } states[] = {
        {"off", QStyle::State_Enabled | QStyle::State_Off},
        {"on", QStyle::State_Enabled | QStyle::State_On},
        {"hover", QStyle::State_Enabled | QStyle::State_Off | QStyle::State_MouseOver},
        {"hover on", QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver},
        {"pressed", QStyle::State_Enabled | QStyle::State_Off | QStyle::State_Sunken},
        {"pressed on", QStyle::State_Enabled | QStyle::State_On | QStyle::State_Sunken},
        {"focus", QStyle::State_Enabled | QStyle::State_Off | QStyle::State_HasFocus},
        {"keyboard focus", QStyle::State_Enabled | QStyle::State_On | QStyle::State_HasFocus
             | QStyle::State_KeyboardFocusChange},
        {"active window", QStyle::State_Enabled | QStyle::State_On | QStyle::State_Active},
        {"disabled", QStyle::State_Off},
        {"disabled on", QStyle::State_On},
    };
    // Two elements × eleven states × three ratios give 66 rows.
    for (const auto &[element, elementName] :
         {std::pair{QStyle::PE_IndicatorCheckBox, "check box"}, std::pair{QStyle::PE_IndicatorRadioButton, "option"}})
        for (const auto &state : states)
            for (qreal ratio : kRatios)
                QTest::addRow("%s, %s, %s", elementName, state.name, qPrintable(ratioName(ratio)))
                    << int(element) << int(state.state) << ratio;
}

void KeptDrawingsTest::marksMatchTheStyle()
{
    QFETCH(int, element);
    QFETCH(int, state);
    QFETCH(qreal, ratio);
    // The data column holds a plain int, which is cast back to the enum here.
    const auto primitive = QStyle::PrimitiveElement(element);
    const auto option = [&](QPoint at) {
        QStyleOptionButton result;
        result.state = QStyle::State(state);
        result.palette = QApplication::palette();
        if (!(result.state & QStyle::State_Enabled))
            result.palette.setCurrentColorGroup(QPalette::Disabled);
        // The side comes from the application's style and is shared by both drawings, so only the
        // painting itself is compared.
        const int side = QApplication::style()->pixelMetric(
            primitive == QStyle::PE_IndicatorCheckBox ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth);
        result.rect = QRect(at, QSize(side, side));
        return result;
    };
    // The expected drawing comes from the base style and the kept one from QApplication::style().
    // They get identical options for the same place.
    QVERIFY(sameAtEveryPlace(
        ratio,
        [&](QPainter &painter, QPoint at) {
            const QStyleOptionButton o = option(at);
            baseStyle()->drawPrimitive(primitive, &o, &painter);
        },
        [&](QPainter &painter, QPoint at) {
            const QStyleOptionButton o = option(at);
            QApplication::style()->drawPrimitive(primitive, &o, &painter);
        }));
}

void KeptDrawingsTest::framesMatchTheStyle_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<qreal>("ratio");
    // Four shapes × three shadows × two line widths × three ratios give 72 rows.
    for (const auto &[shape, shapeName] : {std::pair{QFrame::Box, "box"}, std::pair{QFrame::Panel, "panel"},
                                           std::pair{QFrame::StyledPanel, "styled panel"},
                                           std::pair{QFrame::HLine, "line"}})
        for (const auto &[shadow, shadowName] : {std::pair{QFrame::Sunken, "sunken"}, std::pair{QFrame::Raised, "raised"},
                                                 std::pair{QFrame::Plain, "plain"}})
            for (int lineWidth : {1, 2})
                for (qreal ratio : kRatios)
                    QTest::addRow("%s, %s, %d px, %s", shapeName, shadowName, lineWidth, qPrintable(ratioName(ratio)))
                        << int(shape) << int(shadow) << lineWidth << ratio;
}

void KeptDrawingsTest::framesMatchTheStyle()
{
    QFETCH(int, shape);
    QFETCH(int, shadow);
    QFETCH(int, lineWidth);
    QFETCH(qreal, ratio);
    const auto option = [&](QPoint at) {
        QStyleOptionFrame result;
        // Sunken and Raised map to the matching style state; Plain gets State_None.
        result.state = QStyle::State_Enabled
            | (shadow == QFrame::Sunken ? QStyle::State_Sunken : shadow == QFrame::Raised ? QStyle::State_Raised
                                                                                           : QStyle::State_None);
        result.palette = QApplication::palette();
        result.frameShape = QFrame::Shape(shape);
        result.lineWidth = lineWidth;
        result.midLineWidth = 0;
        // An odd size: at 1.5 it spans 91.5 × 55.5 device pixels, so the far edges also fall
        // mid-pixel wherever the near ones do not.
        result.rect = QRect(at, QSize(61, 37));
        return result;
    };
    QVERIFY(sameAtEveryPlace(
        ratio,
        [&](QPainter &painter, QPoint at) {
            const QStyleOptionFrame o = option(at);
            baseStyle()->drawControl(QStyle::CE_ShapedFrame, &o, &painter);
        },
        [&](QPainter &painter, QPoint at) {
            const QStyleOptionFrame o = option(at);
            QApplication::style()->drawControl(QStyle::CE_ShapedFrame, &o, &painter);
        }));
}

void KeptDrawingsTest::textMatchesQPainter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("spacing");
    QTest::addColumn<qreal>("ratio");
    // Word wrap is combined into several cases' alignment flags below.
    const int wrap = Qt::TextWordWrap;
    const struct {
        const char *name;
        const char *text;
        int flags;
        QSize size;
        qreal spacing;
    } cases[] = {
        {"one word, left, top", "Клавиатура", Qt::AlignLeft | Qt::AlignTop, {70, 20}, 100},
        {"centred in both ways", "Результат", Qt::AlignCenter | wrap, {70, 40}, 100},
        {"wrapped, centred", "   1)  Какой принцип используется        в архитектуре современных пк?",
         Qt::AlignHCenter | Qt::AlignTop | wrap | Qt::TextExpandTabs | Qt::TextForceLeftToRight, {75, 55}, 100},
        {"wrapped, clipped at the bottom", "Из нижеперечисленных выберите устройства ввода информации",
         Qt::AlignLeft | Qt::AlignVCenter | wrap | Qt::TextShowMnemonic, {70, 22}, 100},
        {"letter spacing of a zoomed label", "Модульно- информационный", Qt::AlignLeft | Qt::AlignTop | wrap,
         {72, 45}, 97.5},
        {"line breaks", "Первая строка\nвторая строка\r", Qt::AlignHCenter | Qt::AlignBottom | wrap, {76, 50}, 100},
        {"not wrapped, wider than the box", "Магистрально- информационный", Qt::AlignLeft | Qt::AlignVCenter,
         {40, 20}, 100},
        {"mnemonic", "&Да", Qt::AlignCenter | Qt::TextShowMnemonic, {40, 20}, 100},
        {"right aligned", "7", Qt::AlignRight | Qt::AlignVCenter, {30, 20}, 100},
    };
    // Nine cases × three ratios give 27 rows.
    for (const auto &c : cases)
        for (qreal ratio : kRatios)
            QTest::addRow("%s, %s", c.name, qPrintable(ratioName(ratio)))
                << QString::fromUtf8(c.text) << c.flags << c.size << c.spacing << ratio;
}

void KeptDrawingsTest::textMatchesQPainter()
{
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QSize, size);
    QFETCH(qreal, spacing);
    QFETCH(qreal, ratio);
    QFont font = toolkit::makeFont(toolkit::kSansSerif12);
    // 100 % leaves letters at their normal spacing; the 97.5 row checks that narrowed spacing is
    // kept along with the layout.
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    // As a widget's painter: left to right (a painter on an image leaves the
    // direction to the text, which the kept layouts do not handle).
    const auto prepare = [&](QPainter &painter) {
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.setFont(font);
        painter.setPen(Qt::black);
    };
    QVERIFY(sameAtEveryPlace(
        ratio,
        [&](QPainter &painter, QPoint at) {
            prepare(painter);
            // The reference is QPainter laying the text out anew on each call.
            painter.drawText(QRect(at, size), flags, text);
        },
        [&](QPainter &painter, QPoint at) {
            prepare(painter);
            // This goes through the text cache. It must land on the same pixels as drawText for
            // the same rectangle, flags and text.
            toolkit::drawLaidOutText(painter, QRect(at, size), flags, text);
        }));
}

QTEST_MAIN(KeptDrawingsTest)
#include "test_keptdrawings.moc"
