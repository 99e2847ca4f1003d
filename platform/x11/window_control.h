// Visibility and stacking of one of the program's top-level widgets, as
// ShowWindow and SetWindowPos ask for them.
#pragma once

#include <QWidget>

#include "platform/win_types.h"

// SW_HIDE hides; SW_SHOWNA shows in the current state without taking the
// focus from whoever has it; SW_SHOW shows and activates. Returns whether
// the window was visible before.
BOOL ShowTopLevel(QWidget& window, int command);

// HWND_TOPMOST puts the window in the window manager's above layer,
// HWND_NOTOPMOST takes it out; other places leave the layer alone. Position
// and size change unless SWP_NOMOVE / SWP_NOSIZE.
BOOL PlaceTopLevel(QWidget& window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
