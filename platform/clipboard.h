// The clipboard as the search window uses it: read as plain text, and emptied.
// Separate from Desktop because on some desktops the clipboard belongs to the
// form toolkit rather than to the window system services.
#pragma once

#include <string>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's text in UTF-16, or the empty text when it holds none or
    // its owner does not answer in time. Never blocks the caller for long.
    virtual std::u16string ReadText() = 0;

    // Empties the clipboard, whoever owns it.
    virtual void Clear() = 0;
};
