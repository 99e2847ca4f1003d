// Which code units the boxes show as marks, and the label of each: a lone CR
// or LF, the other control characters, and the Unicode line and paragraph
// separators have no glyph of their own, or would be taken as a line break
// by a text layout. Each is drawn as a small grey label ("CR", "LF", "LS",
// "PS", or its code in hex) inside its line, so that what the user sees as a
// line is what the search takes as a line. Every front end draws them so.
#pragma once

#include <string>

// Whether `unit` is drawn as a mark rather than as itself. Tab is not: it
// advances to the next tab stop as in any editor.
bool IsMarkUnit(char16_t unit);

// The label of a mark unit: "CR", "LF", "LS", "PS", or two or four hex digits.
std::u16string MarkLabel(char16_t unit);
