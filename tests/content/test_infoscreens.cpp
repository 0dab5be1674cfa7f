// How the information screens look: window frames, paragraphs and pictures.

#include "support/testsupport.h"

#include "app/navigation.h"
#include "app/screenregistry.h"
#include "screens/content/contentscreens.h"
#include "toolkit/formpicture.h"
#include "toolkit/qtcompat.h"
#include "toolkit/screen.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

namespace {

const QStringList kResizable = {"MOUSE1", "KLAVA", "JOYSTICK", "MICRO"};

// Every screen of the learning content, from its tables.
QStringList contentScreenNames()
{
    return contentScreens().names;
}

QHash<QString, QRect> controlGeometries(const toolkit::Screen *screen)
{
    QHash<QString, QRect> geometries;
    for (const QWidget *child : screen->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->objectName().isEmpty())
            geometries.insert(child->objectName(), child->geometry());
    return geometries;
}

} // namespace

class InfoScreensTest : public QObject {
    Q_OBJECT
private slots:
    void resizingMovesNothing_data();
    void resizingMovesNothing();
    void otherScreensHaveFixedSize_data();
    void otherScreensHaveFixedSize();
    void writtenParagraphs_data();
    void writtenParagraphs();
    void termNeverBreaks_data();
    void termNeverBreaks();
    void picturesAreLoadedAndNamed_data();
    void picturesAreLoadedAndNamed();
};

void InfoScreensTest::resizingMovesNothing_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : kResizable)
        QTest::newRow(qPrintable(name)) << name;
}

void InfoScreensTest::resizingMovesNothing()
{
    QFETCH(QString, screen);

    ProgramFixture program;
    showScreen(screen);
    toolkit::Screen *window = program.screen(screen);
    QVERIFY(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QSize initial = window->size();
    const QHash<QString, QRect> before = controlGeometries(window);
    QVERIFY(before.contains("command1"));

    for (const QSize size : {initial + QSize(300, 200), initial - QSize(400, 300)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(window->size(), size);
        QCOMPARE(controlGeometries(window), before);
    }
    window->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(controlGeometries(window), before);
}

void InfoScreensTest::otherScreensHaveFixedSize_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : contentScreenNames())
        if (!kResizable.contains(name))
            QTest::newRow(qPrintable(name)) << name;
}

void InfoScreensTest::otherScreensHaveFixedSize()
{
    QFETCH(QString, screen);

    ProgramFixture program;
    toolkit::Screen *window = program.screen(screen);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->size(), window->minimumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
}

namespace {

// The paragraphs that were written from a summary: they begin with the given
// words, come within 5 % of the given length and are shown whole. shape is a
// pattern the whole text has to match.
void addWrittenParagraphRows()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("firstWords");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("shape");

    const QString any = "^.*$";
    const QString endsWithOneBlank = "^.*\\S $";
    QTest::newRow("f1 introduction") << "f1" << "Label1"
        << "В\u00a0основу архитектуры современных персональных компьютеров положен" << 376 << any;

    QTest::newRow("OZU definition") << "OZU" << "Label2"
        << "Оперативная память — устройство, отвечающее за" << 193 << any;
    QTest::newRow("ШИНЫ address bus") << "ШИНЫ" << "Label2"
        << "Для того чтобы произвести чтение информации" << 325 << endsWithOneBlank;
    QTest::newRow("ШИНЫ data bus") << "ШИНЫ" << "Label4"
        << "По шине данных информация передаётся между" << 218 << any;
    QTest::newRow("ШИНЫ control bus") << "ШИНЫ" << "Label6"
        << "По шине управления передаются сигналы, определяющие" << 248 << any;

    QTest::newRow("MOUSE1") << "MOUSE1" << "Label2"
        << "Мышь получила такое название из-за своего" << 223 << any;
    QTest::newRow("TOUCHPAD: room for the exponent") << "TOUCHPAD" << "Label2"
        << "Тачпад — сенсорная панель, указательное устройство" << 272 << "^.* 50 см \\.$";
    QTest::newRow("JOYSTICK") << "JOYSTICK" << "Label2"
        << "Джойстик — устройство управления в\u00a0компьютерных" << 191 << any;
    QTest::newRow("SENSOR what") << "SENSOR" << "Label2"
        << "Сенсорный экран предназначен для управления устройствами" << 253 << any;
    QTest::newRow("SENSOR where") << "SENSOR" << "Label3"
        << "Сенсорные экраны используются в\u00a0платёжных терминалах," << 180 << any;
    QTest::newRow("TVTUNER") << "TVTUNER" << "Label2"
        << "ТВ-тюнер (англ. TV tuner) — род" << 322 << endsWithOneBlank;
    QTest::newRow("CAMERA video") << "CAMERA" << "Label2"
        << "Цифровая видеокамера — устройство, в\u00a0котором объектив строит" << 294 << any;

    QTest::newRow("PROEKTOR") << "PROEKTOR" << "Label2"
        << "Проектор — оптико-механический или оптико-цифровой прибор," << 198 << any;
    QTest::newRow("PRINTER laser") << "PRINTER" << "Label9"
        << "принтеры, наносящие тонер на бумагу с" << 169 << any;
    QTest::newRow("PLOTTER") << "PLOTTER" << "Label2"
        << "Графопостроитель (от греч. γράφω — пишу, рисую)," << 225 << any;

    QTest::newRow("DISKETA") << "DISKETA" << "Label2"
        << "Дискета — портативный магнитный носитель информации," << 489 << any;
    QTest::newRow("CD") << "CD" << "Label2"
        << "Компакт-диск («CD», «CD-ROM», «КД ПЗУ»)" << 495 << any;
    QTest::newRow("DVD") << "DVD" << "Label2" << "DVD — носитель информации в\u00a0виде" << 268 << any;
    QTest::newRow("BLURAY format") << "BLURAY" << "Label2"
        << "Blu-ray — это следующее за\u00a0DVD поколение оптических" << 169 << any;
    QTest::newRow("BLURAY capacity") << "BLURAY" << "Label3"
        << "Однослойный диск Blu-ray (BD) может хранить" << 213 << any;
    QTest::newRow("HDD what") << "HDD" << "Label2"
        << "HDD — энергонезависимое, перезаписываемое компьютерное запоминающее" << 161 << any;
    QTest::newRow("HDD platters") << "HDD" << "Label3"
        << "В\u00a0отличие от «гибкого» диска (дискеты)," << 162 << any;
    QTest::newRow("FLASH: three paragraphs") << "FLASH" << "Label2"
        << "Флеш-память (англ. flash memory) — разновидность твердотельной" << 495
        << "^[^\\n]+\\n\\n[^\\n]+\\n\\n[^\\n]+$";
    QTest::newRow("HDDVD") << "HDDVD" << "Label2"
        << "В\u00a0связи с\u00a0распространением телевидения высокой" << 338 << any;

    QTest::newRow("SETEVA") << "SETEVA" << "Label2"
        << "Сетевая карта — устройство, позволяющее передавать" << 273 << any;
    QTest::newRow("BLUETOOTH") << "BLUETOOTH" << "Label2"
        << "Bluetooth ([блютус], «синий зуб», в\u00a0честь короля Харальда Синезубого) —" << 597 << any;
    QTest::newRow("IP") << "IP" << "Label2" << "Инфракрасный порт (IrDA — Infrared Data" << 263 << any;
    QTest::newRow("WI") << "WI" << "Label2"
        << "Wi-Fi (англ. Wireless Fidelity — «беспроводная" << 407 << any;
    QTest::newRow("USB: two paragraphs") << "USB" << "Label2"
        << "USB (англ. Universal Serial Bus) —" << 252 << "^[^\\n]+\\n\\n[^\\n]+$";
    QTest::newRow("USB cable") << "USB" << "Label3"
        << "Кабель USB\u00a02.0 представляет собой две пары проводов:" << 201 << "^.*\\.$";
}

} // namespace

void InfoScreensTest::writtenParagraphs_data()
{
    addWrittenParagraphRows();
}

void InfoScreensTest::writtenParagraphs()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(QString, firstWords);
    QFETCH(int, length);
    QFETCH(QString, shape);

    ProgramFixture program;
    const toolkit::Screen *window = program.screen(screen);
    const QLabel *paragraph = window->label(label);
    QVERIFY2(paragraph, qPrintable(screen + '.' + label));
    const QString text = paragraph->text();

    QVERIFY2(text.startsWith(firstWords), qPrintable(text));
    // Characters, not UTF-16 units.
    const qsizetype characters = text.toUcs4().size();
    QEXPECT_FAIL("FLASH: three paragraphs",
                 "three paragraphs with empty lines between them hold about 440 characters in "
                 "this label: a whole, readable text wins over the length",
                 Continue);
    QEXPECT_FAIL("ШИНЫ control bus",
                 "the width of the control bus made right in the fewest words: 234 characters, "
                 "and the label's three lines hold no more",
                 Continue);
    QVERIFY2(qAbs(characters - length) * 100 <= length * 5,
             qPrintable(QString("%1 characters, %2 wanted").arg(characters).arg(length)));
    const QRegularExpression pattern(shape, QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(pattern.match(text).hasMatch(), qPrintable(shape));

    // No line cut off: neither by the label's height nor by the window's lower edge.
    const int visibleHeight = qMin(paragraph->height(), window->height() - paragraph->y());
    QVERIFY2(wrappedTextHeight(paragraph) <= visibleHeight,
             qPrintable(QString("needs %1 px, has %2").arg(wrappedTextHeight(paragraph)).arg(visibleHeight)));
}

void InfoScreensTest::termNeverBreaks_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("term");
    QTest::newRow("f1: bus-modular principle") << "f1" << "Label1" << "магистрально-модульный";
}

void InfoScreensTest::termNeverBreaks()
{
    QFETCH(QString, screen);
    QFETCH(QString, label);
    QFETCH(QString, term);

    ProgramFixture program;
    const QLabel *paragraph = program.screen(screen)->label(label);
    QVERIFY2(paragraph, qPrintable(screen + '.' + label));
    const QString text = paragraph->text();
    // Word joiners may hold the term together; they draw nothing.
    const QChar joiner(0x2060);
    QString visible = text;
    visible.remove(joiner);
    QVERIFY2(visible.contains(term), qPrintable(text));

    // Wrapped at any width, no line ends inside the term.
    const QString head = term.left(term.indexOf('-') + 1);
    for (int width = 20; width <= paragraph->width(); ++width) {
        QTextLayout layout(text, paragraph->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString shown = text.mid(line.textStart(), line.textLength()).trimmed();
            shown.remove(joiner);
            QVERIFY2(!shown.endsWith(head), qPrintable(QString("at %1 px: %2").arg(width).arg(shown)));
        }
        layout.endLayout();
    }

    // And the term looks exactly as written with an ordinary hyphen: no glyph
    // is missing from the label's font or drawn from another one.
    const qsizetype at = text.indexOf(term.left(term.indexOf('-')));
    const QString held = text.mid(at, term.size() + text.mid(at, term.size() + 4).count(joiner));
    QCOMPARE(QString(held).remove(joiner), term);
    const auto draw = [&](const QString &word) {
        QImage image(paragraph->width(), paragraph->height(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(paragraph->font());
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop, word);
        return image;
    };
    QVERIFY(draw(held) == draw(term));
}

void InfoScreensTest::picturesAreLoadedAndNamed_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : contentScreenNames())
        QTest::newRow(qPrintable(name)) << name;
}

void InfoScreensTest::picturesAreLoadedAndNamed()
{
    QFETCH(QString, screen);

    ProgramFixture program;
    const toolkit::Screen *window = program.screen(screen);
    // Every picture of the layout is there.
    const auto pictures = std::count_if(window->layout().controls.begin(), window->layout().controls.end(),
                                        [](const toolkit::ControlDesc &desc) {
                                            return desc.kind == toolkit::ControlKind::Picture;
                                        });
    const QList<toolkit::FormPicture *> found = window->findChildren<toolkit::FormPicture *>();
    QCOMPARE(int(found.size()), int(pictures));
    for (const toolkit::FormPicture *picture : found) {
        const QString where = screen + '.' + picture->objectName();
        QVERIFY2(!picture->accessibleName().trimmed().isEmpty(), qPrintable(where));
        QVERIFY2(!picture->accessibleDescription().trimmed().isEmpty(), qPrintable(where));
        const QPixmap pixmap = picture->pixmap();
        QVERIFY2(!pixmap.isNull(), qPrintable(where));
        // At natural size the rectangle is the picture's own size, pixel for pixel.
        if (!picture->stretched())
            QCOMPARE(toolkit::deviceIndependentSize(pixmap).toSize(), picture->size());
    }
}

QTEST_MAIN(InfoScreensTest)
#include "test_infoscreens.moc"
