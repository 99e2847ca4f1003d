// Handing a large text, or the index of its lines, to a pool thread to be
// freed there: giving hundreds of MB back to the system takes tens of ms,
// which the window would otherwise spend not answering. Small ones are
// freed at once, as handing them over would cost more.
#pragma once

#include <string>

#include "search_window/text/line_index.h"

void ReleaseOffGuiThread(std::u16string text);
void ReleaseOffGuiThread(LineIndex lines);
