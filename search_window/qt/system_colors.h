// The desktop's numbered system colours (a colour value of 0x80000000 plus the
// number) that the window's layout names, as the classic desktop colour scheme
// fills them.
#pragma once

#include <QColor>

inline constexpr int kColorInactiveCaption = 3;
inline constexpr int kColorWindow = 5;
inline constexpr int kColorWindowText = 8;
inline constexpr int kColorAppWorkspace = 12;

// The classic scheme's colour for one of the numbers above; an invalid colour
// for any other number.
QColor ClassicSystemColor(int number);
