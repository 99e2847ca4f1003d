// The Xlib types our headers name, declared without Xlib itself: Xlib's
// macros (Bool, Status, None, CursorShape...) break Qt headers included
// after them. Sources include Xlib headers after all Qt headers.
#pragma once

struct _XDisplay;
typedef struct _XDisplay Display;
union _XEvent;

// An X resource id (window, record context) and a keysym, as Xlib has them.
using XResourceId = unsigned long;
using XKeysym = unsigned long;
