#include "app/program/startup.h"

#include "app/navigation.h"
#include "app/program/screencatalogue.h"
#include "app/screenregistry.h"
#include "toolkit/focusmark.h"
#include "toolkit/fonts.h"
#include "toolkit/qtcompat.h"
#include "toolkit/screen.h"
#include "toolkit/zoom.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <array>

namespace {

// The program's icon, drawn at 16, 32, 48 and 64 pixels. A size is decoded
// only when the window system asks for it, and as PNG straight away: naming
// the files to an ordinary QIcon would read every size at start-up and load
// every image plugin to ask it about each file's format.
class ProgramIconEngine final : public QIconEngine {
public:
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) TOOLKIT_ICON_SIZES_CONST override
    {
        QList<QSize> sizes;
        for (int side : kSides)
            sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return size.boundedTo(QSize(kSides.back(), kSides.back()));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // The smallest render at least as large as asked for, else the largest.
        int side = kSides.back();
        for (int candidate : kSides)
            if (candidate >= std::max(size.width(), size.height())) {
                side = candidate;
                break;
            }
        QImageReader reader(QStringLiteral(":/icon/%1x%1/apps/computer-architecture.png").arg(side),
                            "png");
        reader.setAutoDetectImageFormat(false);
        QPixmap pixmap = QPixmap::fromImage(reader.read());
        if (!pixmap.isNull() && pixmap.size() != size)
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

private:
    static constexpr std::array<int, 4> kSides{16, 32, 48, 64};
};

} // namespace

void prepareApplication(QApplication &app)
{
    installScreenCatalogue();
    toolkit::registerEmbeddedFonts();
    // Fusion, with a focus mark that shows on every background of the screens.
    app.setStyle(new toolkit::FocusMarkStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    // The classic desktop colours the layouts and the arrow picture were made for.
    QPalette pal = app.style()->standardPalette();
    const QColor face(236, 233, 216);
    pal.setColor(QPalette::Window, face);
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Highlight, QColor(49, 106, 197));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    app.setPalette(pal);
    app.setFont(toolkit::makeFont(toolkit::kSansSerif12));

    app.setWindowIcon(QIcon(new ProgramIconEngine));

    // Screens are only ever hidden; the program ends only through the exit
    // confirmation, which the close box of every screen runs as well.
    app.setQuitOnLastWindowClosed(false);
    toolkit::Screen::setCloseBoxHandler([](toolkit::Screen *) { exitConfirmation(); });
}

void chooseZoom(double wanted)
{
    toolkit::fitZoomToScreen(wanted, ScreenRegistry::largestClientTwips());
}

void startProgram()
{
    ScreenRegistry::instance().screen(QStringLiteral("f1"));
}
