// Which virtual-key code an X keysym stands for, and the set-1 scan code of
// a virtual-key code. Left and right modifier keys get their own codes
// (VK_LSHIFT 0xA0 ... VK_RMENU 0xA5); GenericVirtualKey (virtual_keys.h)
// folds them into VK_SHIFT, VK_CONTROL and VK_MENU, as key records carry them.
#pragma once

#include "platform/x11/x11_forward.h"

#include "platform/virtual_keys.h"
#include "platform/win_types.h"

// 0 when the keysym has no virtual-key code.
BYTE VirtualKeyFromKeysym(XKeysym keysym);

// The set-1 make code (without the E0 prefix of extended keys); 0 when the
// key has none.
BYTE ScanCodeFromVirtualKey(BYTE virtualKey);
