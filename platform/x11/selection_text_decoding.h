// The bytes of a selection's text as the boxes take it: UTF-16, with every
// LF that does not follow a CR made CR LF (the text of other applications).
// Written once into memory of the text's final size, from the chunks the
// transfer kept, each let go once decoded: a copied text may run to hundreds
// of MB, and this runs off the GUI thread for it.
#pragma once

#include <QByteArray>

#include <string>
#include <vector>

// `latin1`: the bytes are STRING (ISO 8859-1) rather than UTF-8.
std::u16string DecodeSelectionText(std::vector<QByteArray> chunks, bool latin1);
