// The font of the search window's texts: one that shows Chinese, chosen by
// the glyphs its face has, since a family that is not installed resolves to
// another face (under Wine, to one without Chinese).
#pragma once

#include <string>

#include "platform/win_types.h"

// Microsoft YaHei, else SimSun, else WenQuanYi Micro Hei (the CJK font of
// the Linux build, which Wine finds on the host), else the first installed
// Chinese face with the glyphs; empty when none has them.
std::wstring ChineseFontFamily();

// The family at 9 points for `dotsPerInch`; the caller deletes it. Without a
// family, the system's dialog font.
HFONT CreateWindowFont(const std::wstring& family, UINT dotsPerInch);
