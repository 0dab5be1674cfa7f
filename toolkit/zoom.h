#pragma once

#include "toolkit/current.h"

#include <QRect>
#include <QSize>

namespace toolkit {

// One factor scales the whole interface: windows, controls, fonts, pictures,
// lines and drop positions. Only the toolkit turns twips into pixels, so the
// screens never see it. The program's is chosen at start-up; a test that
// looks at the screens at another zoom makes its own for a while
// (toolkit/current.h).
class Zoom : public Current<Zoom> {
public:
    explicit Zoom(double factor = 1.0) { set(factor); }
    double factor() const { return m_factor; }
    // A factor of 0 or below counts as 1.
    void set(double factor) { m_factor = factor > 0 ? factor : 1.0; }

private:
    double m_factor = 1.0;
};

// The zoom that serves now: Zoom::instance().factor().
double zoom();

// The zoom a person may ask for.
inline constexpr double kMinZoom = 0.5;
inline constexpr double kMaxZoom = 3.0;

// Room a window's frame takes beyond its client area: borders and a title
// bar of up to 40 px.
inline constexpr QSize kFrameAllowance{8, 44};

// Sets the zoom that serves now; call before the first screen is built
// (screens are built once and keep their pixel sizes).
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
