#pragma once

#include <QRect>
#include <QSize>

namespace toolkit {

// One factor scales the whole interface: windows, controls, fonts, pictures,
// lines and drop positions. Only the toolkit turns twips into pixels, so the
// screens never see it.
double zoom();

// The zoom a person may ask for.
inline constexpr double kMinZoom = 0.5;
inline constexpr double kMaxZoom = 3.0;

// Room a window's frame takes beyond its client area: borders and a title
// bar of up to 40 px.
inline constexpr QSize kFrameAllowance{8, 44};

// Sets the zoom; call before the first screen is built (screens are built
// once and keep their pixel sizes).
void setZoom(double factor);

// The largest zoom, up to `wanted`, at which a window whose client area is
// `largestClientTwips`, with its frame, lies whole in `available`; kept to a
// whole percent. `wanted` may be infinite: the largest zoom that fits, up to
// kMaxZoom.
double fittingZoom(double wanted, QSize largestClientTwips, QRect available);

// Sets the zoom for the screen the program opens on (its area without the
// taskbars and panels) and returns it.
double fitZoomToScreen(double wanted, QSize largestClientTwips);

} // namespace toolkit
