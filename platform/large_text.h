// Text buffers for texts that may run to hundreds of megabytes: search
// results, bank files, pasted banks.
#pragma once

#include <cstddef>
#include <string>

// A text of `length` code units, to be overwritten by the caller. Fresh
// memory costs a page fault per 4 KiB page on its first write, which for a
// result of a few hundred MB outweighs the search itself; where the system
// offers transparent huge pages on request, the buffer asks for them before
// it is first written, which cuts the faults 512-fold. A large text also gets
// room to grow in place by a few thousand units, so the first keys typed
// into a box that holds it do not copy it to fresh memory.
std::u16string LargeText(std::size_t length);

// An empty text with room for `capacity` units, to be filled by appending;
// its pages are touched only as it fills.
std::u16string LargeTextToFill(std::size_t capacity);
