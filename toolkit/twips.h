#pragma once

#include <QRect>

#include <cmath>

namespace toolkit {

// Layouts are measured in twips: 1/1440 inch, so 15 twips make one pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

// The interface's zoom (toolkit/zoom.h): how many pixels a layout's pixel
// becomes. At 1 every screen is drawn at exactly the size its layout gives.
double zoom();

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips * zoom() / kTwipsPerPixel));
}

// Pixels back to twips as a real number, so no precision is lost at any zoom.
inline double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel / zoom();
}

// Left, Top, Width, Height of a control in twips; lines use the same four
// numbers as X1, Y1, X2, Y2.
struct ControlRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    QRect toPixels() const
    {
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                     twipsToPixels(height));
    }
};

} // namespace toolkit
