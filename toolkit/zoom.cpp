#include "toolkit/zoom.h"

#include "toolkit/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace toolkit {

double zoom()
{
    return Zoom::instance().factor();
}

void setZoom(double factor)
{
    Zoom::instance().set(factor);
}

double fittingZoom(double wanted, QSize largestClientTwips, QRect available)
{
    double result = std::min(wanted, kMaxZoom);
    if (available.isEmpty() || largestClientTwips.isEmpty())
        return std::isfinite(result) ? result : 1.0;
    const double across = double(available.width() - kFrameAllowance.width()) * kTwipsPerPixel
        / largestClientTwips.width();
    const double down = double(available.height() - kFrameAllowance.height()) * kTwipsPerPixel
        / largestClientTwips.height();
    const double fits = std::floor(std::min(across, down) * 100.0 + 1e-9) / 100.0;
    result = std::min(result, fits);
    // A screen too small for any sensible size still gets readable windows.
    return std::max(result, 0.25);
}

double fitZoomToScreen(double wanted, QSize largestClientTwips)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    setZoom(fittingZoom(wanted, largestClientTwips, screen ? screen->availableGeometry() : QRect()));
    return zoom();
}

} // namespace toolkit
