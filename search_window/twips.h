// Places and sizes of the window's layout are given in twips, 1440 to the
// logical inch; the screen's logical DPI turns them into pixels.
#pragma once

#include <cmath>

inline constexpr double kTwipsPerInch = 1440.0;

struct TwipsScale {
    double dotsPerInchX = 96.0;
    double dotsPerInchY = 96.0;

    // Each value is converted on its own and rounded to the nearest pixel.
    int X(int twips) const { return static_cast<int>(std::lround(twips * dotsPerInchX / kTwipsPerInch)); }
    int Y(int twips) const { return static_cast<int>(std::lround(twips * dotsPerInchY / kTwipsPerInch)); }
};
