// The desktops of a Wayland session that take some desktop services over
// from XWayland's (hotkeys bound in the compositor or its shell, a window
// kept above by their own means, the selections where the compositor lets
// no client watch them). Which one this session is gets decided here alone,
// in the order of a table of them.
#pragma once

#include "platform/qt/qt_backend.h"

// Makes the X11 backend's desktop in `backend` that of the session it runs
// in. Outside the desktops known here (and in an X11 session) the X11
// desktop serves alone: keys reach it only while an X11 window has the focus.
void UseSessionDesktop(QtBackend& backend);
