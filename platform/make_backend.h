// The one place where the program's desktop backend is chosen. The backend
// compiled in (see platform/CMakeLists.txt) provides these.
#pragma once

#include <memory>

#include "platform/clipboard.h"
#include "platform/desktop.h"

// Returns null when the desktop cannot be reached (for example no display).
std::unique_ptr<Desktop> MakeDesktop();
std::unique_ptr<Clipboard> MakeClipboard();
