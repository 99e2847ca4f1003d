// Turns one recorded device event into the input record the journal hook
// hands on, and keeps the key state up to date with it. Mouse records carry
// the root position in paramL and paramH; key records carry the key code in
// the low byte of paramL and its set-1 scan code in the next byte.
#pragma once

#include <optional>

#include "platform/win_types.h"
#include "platform/x11/key_state.h"
#include "platform/x11/keyboard_map.h"
#include "platform/x11/recorded_input.h"

// The key state is updated before the record is built, so a record sees
// the state it leaves behind (a Shift press sees Shift down). No record for
// the release of a wheel button or of a button past the ninth.
std::optional<EVENTMSG> TranslateRecordedInput(const RecordedInput& input, const KeyboardMap& keyboard,
                                               KeyState& keys);
