#include "toolkit/fonts.h"

#include <QFontDatabase>

#include <cmath>
#include <cstring>

namespace toolkit {

namespace {
constexpr const char *kComicSubstitute = "Comic Relief";
constexpr const char *kSansSubstitute = "PT Sans";

// The bold faces are added to the font database only when a font asks for
// them: every face added costs start-up time, and most runs never need one.
void registerBoldFace(const char *layoutFamily)
{
    static bool comic = false;
    static bool sans = false;
    const bool isSans = std::strcmp(layoutFamily, "MS Sans Serif") == 0;
    bool &registered = isSans ? sans : comic;
    if (registered)
        return;
    registered = true;
    QFontDatabase::addApplicationFont(QString::fromLatin1(
        isSans ? ":/fonts/PTSans_700Bold.ttf" : ":/fonts/ComicRelief_700Bold.ttf"));
}
} // namespace

void registerEmbeddedFonts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char *file : {":/fonts/ComicRelief_400Regular.ttf", ":/fonts/PTSans_400Regular.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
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
    font.setPixelSize(pointsToPixels(desc.pt));
    if (desc.bold) {
        registerBoldFace(desc.family);
        font.setBold(true);
    }
    font.setStyleStrategy(QFont::PreferAntialias);
    // Comic Relief shares Comic Sans MS's design widths, but unhinted they run
    // about 1 % wider than the hinted glyphs the layouts were drawn with, so
    // texts that fill their labels would wrap one word early.
    if (std::strcmp(desc.family, "MS Sans Serif") != 0)
        font.setLetterSpacing(QFont::PercentageSpacing, 99.0);
    return font;
}

} // namespace toolkit
