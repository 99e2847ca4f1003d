// The clipboard on Windows, read as CF_UNICODETEXT and emptied. Another
// program may hold the clipboard open for a moment; opening is retried for a
// few milliseconds at most, then the read finds no text and the clearing is
// skipped, so the window never waits on another program.
#pragma once

#include "platform/clipboard.h"

class Win32Clipboard final : public Clipboard {
public:
    std::u16string ReadText() override;
    void Clear() override;
};
