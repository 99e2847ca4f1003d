/*
 * Maps the four named system colour numbers to the classic scheme's fixed RGB values; any other
 * number gives an invalid QColor().
 */
#include "search_window/qt/system_colors.h"

QColor ClassicSystemColor(int number)
{
    switch (number) {
    case kColorInactiveCaption:
        return QColor(0x80, 0x80, 0x80);
    case kColorWindow:
        return QColor(0xFF, 0xFF, 0xFF);
    case kColorWindowText:
        return QColor(0x00, 0x00, 0x00);
    case kColorAppWorkspace:
        return QColor(0x80, 0x80, 0x80);
    default:
        return QColor();
    }
}
