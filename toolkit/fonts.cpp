#include "toolkit/fonts.h"

#include "toolkit/zoom.h"

#include <QFontDatabase>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace toolkit {

// The font files are compiled in uncompressed, so each face is added straight
// from the program's own bytes and neither the font database nor FreeType holds
// a copy: named by its resource path instead, a face would be read into memory
// twice.
void registerEmbeddedFonts(std::span<const char *const> faces, std::span<const FontStandIn> standIns)
{
    for (const char *path : faces) {
        const QResource resource(QString::fromLatin1(path));
        if (!resource.isValid())
            continue;
        const QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                      qsizetype(resource.size()))
            : resource.uncompressedData();
        QFontDatabase::addApplicationFontFromData(bytes);
    }
    for (const FontStandIn &standIn : standIns)
        QFont::insertSubstitution(QString::fromLatin1(standIn.layoutFamily),
                                  QString::fromLatin1(standIn.embeddedFamily));
}

// The stand-ins are Qt's substitutions, set once at start-up.
QString embeddedFamily(const char *layoutFamily)
{
    return QFont::substitute(QString::fromLatin1(layoutFamily));
}

int pointsToPixels(double pt)
{
    return static_cast<int>(std::lround(pt * 96.0 / 72.0));
}

QFont makeFont(const FontDesc &desc)
{
    QFont font(embeddedFamily(desc.family));
    // Glyphs come in whole pixel sizes. At a zoom between two of them the
    // glyphs take the nearer size and their spacing makes up the difference,
    // so each line is as long as at 100 % times the zoom and wraps at the same
    // word. Lines stack at the glyphs' height: rounded up by more than 2 %,
    // a long paragraph would outgrow its label, so the size below is taken then.
    const double exact = pointsToPixels(desc.pt) * zoom();
    int pixels = int(std::lround(exact));
    if (pixels > exact * 1.02)
        pixels = int(std::floor(exact));
    pixels = std::max(1, pixels);
    font.setPixelSize(pixels);
    font.setBold(desc.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
#ifdef Q_OS_WIN
    // Windows hints glyphs fully by default, which rounds each glyph's advance
    // to whole pixels and makes some lines a word longer than their labels
    // allow. Unhinted, the glyphs keep their designed widths, as on Linux (the
    // windows platform draws them with Qt's FreeType: toolkit/qt.conf).
    font.setHintingPreference(QFont::PreferNoHinting);
#endif
    // Comic Relief shares Comic Sans MS's design widths, but unhinted they run
    // about 1 % wider than the hinted glyphs the layouts were drawn with, so
    // texts that fill their labels would wrap one word early.
    double spacing = (std::strcmp(desc.family, "MS Sans Serif") != 0 ? 99.0 : 100.0) * exact / pixels;
    // Zoomed, texts come out up to 0.2 % narrower than the zoom makes them (the
    // glyphs' advances do not grow quite in step with their size), and some
    // lines fill their labels to within a pixel at 100 %: a tenth of a percent
    // more spacing keeps every line breaking at the word it breaks at 100 %.
    if (zoom() != 1.0)
        spacing *= 1.001;
    if (spacing != 100.0)
        font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    return font;
}

} // namespace toolkit
