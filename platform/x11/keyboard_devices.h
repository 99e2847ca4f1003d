// The keys held down on the keyboards themselves. The server's key state
// (XQueryKeymap) mixes them with the keys that XTest clients, this program
// among them, pressed and released: a synthesized release of Shift makes the
// server see Shift up while the user still holds it. Each keyboard device
// keeps its own state, so the keyboards other than XTest's tell what the
// user holds.
#pragma once

#include <array>

#include "platform/x11/x11_forward.h"

// Indexed by keycode; all false when the input extension is missing.
std::array<bool, 256> KeycodesHeldOnKeyboards(Display* display);
