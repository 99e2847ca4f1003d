// The clipboard as the search window uses it: read as plain text, and emptied.
// Separate from Desktop because on some desktops the clipboard belongs to the
// form toolkit rather than to the window system services.
#pragma once

#include <cstdint>
#include <string>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's text in UTF-16, or the empty text when it holds none or
    // its owner does not answer in time. Never blocks the caller for long.
    virtual std::u16string ReadText() = 0;

    // Empties the clipboard, whoever owns it. False when it could not be
    // emptied (another program kept it open): then it holds what it held.
    virtual bool Clear() = 0;

    // Tells the clipboard's contents at two moments apart: an equal stamp
    // means nothing was put on the clipboard and it was not emptied in
    // between; a different one means it may have been. Cheap, and asking
    // never disturbs the clipboard's owner.
    virtual std::uint64_t ChangeStamp() = 0;
};
