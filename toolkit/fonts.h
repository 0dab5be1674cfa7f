#pragma once

#include <QFont>

#include <span>

namespace toolkit {

// A font as a layout names it: the family as written there ("Comic Sans MS",
// "MS Sans Serif"), the size in points at 96 dpi, and the weight.
struct FontDesc {
    const char *family = "Comic Sans MS";
    double pt = 15.75;
    bool bold = false;
};

inline constexpr FontDesc kComic12{"Comic Sans MS", 12};
inline constexpr FontDesc kComic1425{"Comic Sans MS", 14.25};
inline constexpr FontDesc kComic1575{"Comic Sans MS", 15.75};
inline constexpr FontDesc kComic18{"Comic Sans MS", 18};
inline constexpr FontDesc kSansSerif12{"MS Sans Serif", 12};
inline constexpr FontDesc kSansSerif975{"MS Sans Serif", 9.75};

// A family the layouts name and the family of the embedded faces that draws
// its texts.
struct FontStandIn {
    const char *layoutFamily;
    const char *embeddedFamily;
};

// Adds the faces (font files among the program's resources, compiled in
// uncompressed) to the font database and maps each layout family onto its
// stand-in. Call once at start-up, before the first widget is made: adding a
// face later empties Qt's font cache.
void registerEmbeddedFonts(std::span<const char *const> faces, std::span<const FontStandIn> standIns);

// The embedded family that stands in for a layout's family name.
QString embeddedFamily(const char *layoutFamily);

// Sizes are points at 96 dpi whatever the screen reports: 14.25 pt is 19 px.
int pointsToPixels(double pt);

// The layout's font at the interface's zoom.
QFont makeFont(const FontDesc &desc);

} // namespace toolkit
