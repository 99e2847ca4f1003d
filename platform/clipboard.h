// The clipboard as the search window uses it: read as plain text, and emptied.
// Separate from Desktop because on some desktops the clipboard belongs to the
// form toolkit rather than to the window system services.
#pragma once

#include <QString>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's text, or the empty text when it holds none or its owner
    // does not answer in time. Never blocks the caller for long.
    virtual QString ReadText() = 0;

    // Empties the clipboard, whoever owns it.
    virtual void Clear() = 0;
};
