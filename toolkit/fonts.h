#pragma once

#include <QFont>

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

// Adds the embedded regular faces and the bold face the screens use to the
// font database and maps the layouts' family names onto them; makeFont adds
// any other bold face the first time one is asked for. Idempotent; call before
// the first screen is built.
void registerEmbeddedFonts();

// The embedded family that stands in for a layout's family name.
QString embeddedFamily(const char *layoutFamily);

// Sizes are points at 96 dpi whatever the screen reports: 14.25 pt is 19 px.
int pointsToPixels(double pt);

// The layout's font at the interface's zoom.
QFont makeFont(const FontDesc &desc);

} // namespace toolkit
