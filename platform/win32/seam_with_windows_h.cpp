// The seam's headers and <windows.h> in one translation unit: the Windows
// backend includes both, so this file fails to build as soon as they clash.
#include <windows.h>

#include <cstddef>

#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/text_files.h"
#include "platform/virtual_keys.h"
#include "platform/win_types.h"

static_assert(offsetof(EVENTMSG, hwnd) == 16, "EVENTMSG is the system's record");
static_assert(VK_CONTROL == 0x11 && VK_F7 == 0x76 && VK_F8 == 0x77, "virtual-key codes are the system's");
static_assert(WM_CANCELJOURNAL == 0x4B && WM_HOTKEY == 0x312, "messages are the system's");
