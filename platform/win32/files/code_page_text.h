// Bytes in a Windows code page as UTF-16, with every byte that is not valid
// there made one U+FFFD and nothing else lost. The system's own conversion
// does not promise that: without a flag it turns a bad byte pair of a
// double-byte code page into one '?' (so a line break behind a stray lead
// byte disappears) and a few bytes into private-use characters; with the
// flag it only refuses the whole text.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

std::u16string DecodeCodePageText(UINT codePage, std::string_view bytes);
