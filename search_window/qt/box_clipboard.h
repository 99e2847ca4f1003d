// The boxes' text on the clipboard and in drags. Other applications get it
// in the desktop's convention, with LF line breaks; the boxes themselves
// (and the clipboard polling of this process) get back exactly the text that
// was copied, which travels beside it in a format of the program's own and
// is believed only from data this process made (platform/qt/exact_text_data.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/qt/qt_backend.h"

class QMimeData;

// Data for the clipboard or a drag, owned by the caller until handed over.
QMimeData* NewBoxTextData(std::u16string_view exact);

// The text a paste or a drop inserts: the exact text when it came from a
// box, otherwise the plain text with every LF that does not follow a CR made
// CR LF. Nothing when the data holds no text.
std::optional<std::u16string> BoxTextOf(const QMimeData* data);
// Whether BoxTextOf would give a text, without reading it.
bool OffersBoxText(const QMimeData* data);

// The toolkit's clipboard, read at once: for boxes that were given no paste
// source of the desktop, as on a desktop whose clipboard lives in this
// process (Qt's offscreen platform).
BoxPasteSource& ToolkitPasteSource();
