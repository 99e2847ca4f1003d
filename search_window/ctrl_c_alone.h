// Ctrl+C as the focused window must see it: Ctrl and C alone, whatever
// modifiers the user holds while the smear ends.
#pragma once

#include "platform/desktop.h"

// Sends Ctrl down, C down, C up, Ctrl up in one go, so nothing the user types
// meanwhile is taken with Ctrl as a shortcut. Shift, Alt, AltGr and the
// Windows keys that are down are released first, so that the target sees
// neither Ctrl+Shift+C nor Ctrl+Alt+C (AltGr+C on many layouts), and pressed
// again afterwards, each only if the user still holds it on the keyboard.
// Neither a released Alt nor a released Windows key opens a menu or the
// Start menu.
void SendCtrlCAlone(Desktop& desktop);
