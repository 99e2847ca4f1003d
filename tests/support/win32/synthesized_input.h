// Mouse and key input synthesized into the desktop's input stream with
// SendInput, as a person's input would arrive (the low-level hooks see it).
#pragma once

#include "platform/win_types.h"

// Moves the pointer to the screen pixel (x, y).
void SendPointerTo(int x, int y);
// Presses or releases a mouse button: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
void SendButton(int virtualKey, bool down);
// Presses or releases a key, with its scan code.
void SendKey(BYTE virtualKey, bool down);
// Presses and releases a key.
void TypeKey(BYTE virtualKey);
