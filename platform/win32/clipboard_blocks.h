// The program's text in the clipboard's memory blocks. CF_UNICODETEXT ends
// at its first NUL for every reader, and a bank may hold NULs (text that
// another program saved as UTF-16, read in the ANSI code page), so the
// program's own boxes put the text a second time, exactly, with its length,
// under a format of their own. A read believes that format only when this
// process put it there: another program could offer it with anything in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win_types.h"

// `units` in a movable memory block with its terminating zero, as
// SetClipboardData takes CF_UNICODETEXT. Null when out of memory.
HGLOBAL UnicodeTextBlock(std::u16string_view units);
// The program's own format, registered on first use.
UINT ExactTextFormat();
// `units` with their length first, for ExactTextFormat. Null when out of memory.
HGLOBAL ExactTextBlock(std::u16string_view units);
// On the clipboard, open for the calling thread: the exact text, when a
// window of this process put it there.
std::optional<std::u16string> OwnExactText();
