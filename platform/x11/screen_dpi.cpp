#include "platform/x11/screen_dpi.h"

#include <X11/Xlib.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Scaling from 50 % to 500 %; anything else is a broken setting or a
// screen that reports no real size.
constexpr double kLowestDpi = 48.0;
constexpr double kHighestDpi = 480.0;
constexpr double kMillimetresPerInch = 25.4;

UINT Reasonable(double dpi)
{
    return dpi >= kLowestDpi && dpi <= kHighestDpi ? static_cast<UINT>(std::lround(dpi)) : 0;
}

} // namespace

UINT XftDpiFromResources(std::string_view resources)
{
    constexpr std::string_view kName = "Xft.dpi:";
    for (std::size_t start = 0; start < resources.size();) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) {
            end = resources.size();
        }
        const std::string_view line = resources.substr(start, end - start);
        if (line.substr(0, kName.size()) == kName) {
            const std::string value(line.substr(kName.size()));
            char* parsedEnd = nullptr;
            const double dpi = std::strtod(value.c_str(), &parsedEnd);
            return parsedEnd == value.c_str() ? 0 : Reasonable(dpi);
        }
        start = end + 1;
    }
    return 0;
}

UINT DpiFromScreenSize(int pixels, int millimetres)
{
    if (pixels <= 0 || millimetres <= 0) {
        return 0;
    }
    return Reasonable(pixels * kMillimetresPerInch / millimetres);
}

UINT ScreenDpi(Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (resources != nullptr) {
        if (const UINT dpi = XftDpiFromResources(resources); dpi != 0) {
            return dpi;
        }
    }
    const int screen = DefaultScreen(display);
    return DpiFromScreenSize(DisplayHeight(display, screen), DisplayHeightMM(display, screen));
}
