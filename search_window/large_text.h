// Text buffers for results that may run to hundreds of megabytes.
#pragma once

#include <QString>

// A text of `length` code units with undefined content, to be filled by the
// caller. Fresh memory costs a page fault per 4 KiB page on its first write,
// which for a result of a few hundred MB outweighs the search itself; where
// the system offers transparent huge pages on request, the buffer asks for
// them, which cuts the faults 512-fold.
QString UninitializedLargeText(qsizetype length);
