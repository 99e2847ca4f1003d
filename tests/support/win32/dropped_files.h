// Files dropped on a window, as the shell hands them over, for the tests and
// benchmarks that drop files without a drag between programs (an HDROP
// posted from another process cannot be read by the receiver).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

#include <shellapi.h>

// The block WM_DROPFILES carries for `paths`, first first; the receiver frees it.
HDROP MakeDrop(const std::vector<std::u16string>& paths);
