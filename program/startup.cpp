#include "program/startup.h"

#include "app/navigation.h"
#include "program/screencatalogue.h"
#include "toolkit/focusmark.h"
#include "toolkit/fonts.h"
#include "toolkit/pictures.h"
#include "toolkit/zoom.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

namespace {

// Every face a screen draws with (assets/fonts, compiled in): the regular
// faces, and the bold Comic face of the one bold text; and the face that
// stands in for each family the layouts name.
constexpr const char *kFaces[] = {":/fonts/ComicRelief_400Regular.ttf",
                                  ":/fonts/ComicRelief_700Bold.ttf",
                                  ":/fonts/PTSans_400Regular.ttf"};
constexpr toolkit::FontStandIn kStandIns[] = {{"Comic Sans MS", "Comic Relief"},
                                              {"MS Sans Serif", "PT Sans"}};

} // namespace

void prepareApplication(QApplication &app)
{
    installScreenCatalogue();
    toolkit::registerEmbeddedFonts(kFaces, kStandIns);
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

    // The program's own icon, drawn at the sizes title bars and task bars use.
    // Each file is read by the PNG reader it names: QIcon::addFile would first
    // load every image format plugin to ask whether it reads the file.
    QIcon icon;
    for (int side : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(toolkit::readPicture(
            QStringLiteral(":/icon/%1x%1/apps/computer-architecture.png").arg(side))));
    app.setWindowIcon(icon);

    // Screens are only ever hidden; the program ends only through the exit
    // confirmation, which the close box of every screen runs as well (see
    // ScreenRegistry).
    app.setQuitOnLastWindowClosed(false);
}

void chooseZoom(double wanted)
{
    toolkit::fitZoomToScreen(wanted, largestClientTwips());
}

void startProgram()
{
    showScreen(QStringLiteral("f0"));
}
