// How the text of a multi-line box is shown in a view that knows only line
// breaks (a text document) and read back from it. The box's own text keeps
// every CR LF, lone CR and lone LF as it was set; the view only shows line
// breaks, so this conversion runs one way for display and the other way only
// after the user has edited the view.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Lines per document block in the view. One block per line makes setting a
// bank of 100,000 lines take a third of a second (the document pays per block,
// not per character); a few lines per block, joined by Unicode line separators
// that lay out as ordinary line breaks, cut that to a few hundredths. The
// one visible difference: a triple click selects a block, so up to this many
// lines at once.
inline constexpr int kViewLinesPerBlock = 8;

// Writes the view text to `out`, which has room for text.size() units, and
// returns how many it wrote: each CR LF, lone CR and lone LF becomes one line
// break of the view (a line separator, or LF for a new block after every
// `linesPerBlock` lines). Every other code unit is kept.
std::size_t ToViewText(std::u16string_view text, char16_t* out, int linesPerBlock = kViewLinesPerBlock);

// The box text for a view's raw text after the user edited it: every
// paragraph or line separator reads as CR LF, which is also what a line break
// the user typed or pasted becomes.
std::u16string FromViewText(std::u16string_view rawText);
