// Text crossing a clipboard whose line break is LF, as on X11, to and from
// the boxes, whose line break is CR LF. A bank copied in any Linux editor
// then pastes with one bank line per line, and a multi-line selection copied
// from a box reads as lines in every other application.
#pragma once

#include <string>
#include <string_view>

// Every LF that does not follow a CR becomes CR LF; nothing else changes, so
// CR LF pairs and lone CRs stay as they are.
std::u16string WithCrLfLineBreaks(std::u16string_view clipboardText);
// The same, in the text's own memory when it has no such LF or room for the
// added CRs (a decoder may leave that room), so a large text is not copied.
std::u16string WithCrLfLineBreaksTakingOver(std::u16string clipboardText);

// Every CR LF becomes LF; lone CRs and LFs stay as they are.
std::u16string WithLfLineBreaks(std::u16string_view boxText);
