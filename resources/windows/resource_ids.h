// The numbers of the Windows program's resources, shared by the resource
// script and the code that loads them.
#pragma once

#define QLOOKUP_ICON 1
#define QLOOKUP_TAB_OUTLINE_BITMAP 101
#define QLOOKUP_SLOGAN_TILE_BITMAP 102
