// The font of the search window's texts: one that shows Chinese, the first
// of the families this desktop has among those the program knows.
#pragma once

#include <string>

#include "platform/win_types.h"

// Microsoft YaHei, else SimSun, else WenQuanYi Micro Hei (the CJK font of
// the Linux build, which Wine finds on the host); empty when none is there.
std::wstring ChineseFontFamily();

// The family at 9 points for `dotsPerInch`; the caller deletes it. Without a
// family, the system's dialog font.
HFONT CreateWindowFont(const std::wstring& family, UINT dotsPerInch);
