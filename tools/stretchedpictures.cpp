// stretched-pictures OUTFILE: builds every screen offscreen through the
// registry, as it is laid out at zoom 1, and writes OUTFILE: every stretched
// picture those screens draw, stretched to its size on a screen of one device
// pixel per pixel by stretchPicture, as the program computes it
// (see toolkit/storedpictures.h). The program stores the file among its
// resources; this tool has none of them, so it computes every picture.

#include "toolsupport.h"
#include "app/screenregistry.h"
#include "program/startup.h"
#include "toolkit/formpicture.h"
#include "toolkit/pictures.h"
#include "toolkit/screen.h"
#include "toolkit/storedpictures.h"
#include "toolkit/zoom.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

using namespace toolkit;

namespace {

// The densities stored: ordinary screens only. Double-density screens would
// add four times as many bytes to the program (2.7 MiB at 1x, 10.6 MiB at 2x).
constexpr qreal kRatios[] = {1};

} // namespace

int main(int argc, char *argv[])
{
    drawOffscreenUnlessChosen();
    QApplication app(argc, argv);
    if (!hasOneArgument(argc, "stretched-pictures OUTFILE"))
        return 2;
    prepareApplication(app);
    if (QFile::exists(storedStretchedPicturesPath())) {
        QTextStream(stderr) << "stretched-pictures: must compute, yet holds stored pictures\n";
        return 1;
    }
    if (zoom() != 1.0) {
        QTextStream(stderr) << "stretched-pictures: the zoom is not 1\n";
        return 1;
    }

    QList<StoredPicture> pictures;
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const QString &name : ScreenRegistry::names()) {
        Screen *screen = registry.screen(name);
        screen->ensurePolished(); // a screen built on first use builds its controls
        for (const FormPicture *picture : screen->findChildren<FormPicture *>()) {
            if (!picture->stretched() || picture->asset().isEmpty() || picture->size().isEmpty())
                continue;
            for (const qreal ratio : kRatios) {
                const QSize target = (QSizeF(picture->size()) * ratio).toSize();
                const bool doubleRender = ratio * zoom() > 1.0;
                if (std::any_of(pictures.cbegin(), pictures.cend(), [&](const StoredPicture &p) {
                        return p.asset == picture->asset() && p.doubleRender == doubleRender
                            && p.pixels.size() == target;
                    }))
                    continue;
                const QPixmap stretched = stretchPicture(picture->asset(), ratio, target);
                if (stretched.isNull()) {
                    QTextStream(stderr) << "stretched-pictures: no picture " << picture->asset()
                                        << " on " << name << "\n";
                    return 1;
                }
                const QImage pixels = stretched.toImage();
                pictures.append({picture->asset(), doubleRender, pixels});
            }
        }
    }

    const QByteArray file = packStretchedPictures(pictures);
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (file.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(file) != file.size()
        || !out.commit()) {
        QTextStream(stderr) << "stretched-pictures: cannot write " << out.fileName() << "\n";
        return 1;
    }
    QTextStream(stdout) << "stretched-pictures: " << pictures.size() << " pictures, "
                        << file.size() / 1024 << " KiB\n";
    return 0;
}
