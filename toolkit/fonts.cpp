#include "toolkit/fonts.h"

#include "toolkit/zoom.h"

#include <QFontDatabase>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace toolkit {

namespace {
constexpr const char *kComicRegular = ":/fonts/ComicRelief_400Regular.ttf";
constexpr const char *kComicBold = ":/fonts/ComicRelief_700Bold.ttf";
constexpr const char *kSansRegular = ":/fonts/PTSans_400Regular.ttf";
constexpr const char *kSansBold = ":/fonts/PTSans_700Bold.ttf";
constexpr const char *kComicSubstitute = "Comic Relief";
constexpr const char *kSansSubstitute = "PT Sans";

// Adds an embedded face to the font database straight from the program's own
// bytes. The font files are compiled in uncompressed, so neither the database
// nor FreeType, which reads the face from the database, holds a copy: named by
// its resource path instead, a face would be read into memory twice.
void addEmbeddedFace(const char *path)
{
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid())
        return;
    const QByteArray bytes = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                  qsizetype(resource.size()))
        : resource.uncompressedData();
    QFontDatabase::addApplicationFontFromData(bytes);
}

// A bold face is added to the font database when a font first asks for it:
// every face added costs start-up time. But adding a face empties Qt's font
// cache, so every font asked for after it is matched again and its glyphs are
// drawn again from the outlines (a fifth of the questionnaire's first showing):
// the bold face the screens use is added at start-up with the regular ones.
void registerBoldFace(const char *layoutFamily)
{
    static bool comic = false;
    static bool sans = false;
    const bool isSans = std::strcmp(layoutFamily, "MS Sans Serif") == 0;
    bool &registered = isSans ? sans : comic;
    if (registered)
        return;
    registered = true;
    addEmbeddedFace(isSans ? kSansBold : kComicBold);
}
} // namespace

void registerEmbeddedFonts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char *file : {kComicRegular, kSansRegular})
        addEmbeddedFace(file);
    registerBoldFace("Comic Sans MS");
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QString::fromLatin1(kComicSubstitute));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(kSansSubstitute));
}

QString embeddedFamily(const char *layoutFamily)
{
    if (std::strcmp(layoutFamily, "MS Sans Serif") == 0)
        return QString::fromLatin1(kSansSubstitute);
    return QString::fromLatin1(kComicSubstitute);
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
    if (desc.bold) {
        registerBoldFace(desc.family);
        font.setBold(true);
    }
    font.setStyleStrategy(QFont::PreferAntialias);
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
