// Places and sizes of the window's layout are given in twips, 1440 to the
// logical inch; the screen's logical DPI turns them into pixels.
#pragma once

#include <QRect>
#include <QtMath>

inline constexpr double kTwipsPerInch = 1440.0;

struct TwipsScale {
    double dotsPerInchX = 96.0;
    double dotsPerInchY = 96.0;

    int X(int twips) const { return qRound(twips * dotsPerInchX / kTwipsPerInch); }
    int Y(int twips) const { return qRound(twips * dotsPerInchY / kTwipsPerInch); }

    // Each of the four values is converted on its own, as the layout gives them.
    QRect Rect(int left, int top, int width, int height) const
    {
        return QRect(X(left), Y(top), X(width), Y(height));
    }
};
