// Exact search of a run of UTF-16 code units inside a longer text, fast enough
// to scan a bank of a million lines within a few milliseconds. Used by the bank
// search for both the keyword and the CR LF line break, and by the boxes'
// line index for every CR LF at once. A needle searched many times is
// prepared once in a Utf16Finder.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Position of the first occurrence of `needle` in `haystack` that starts at or
// after `from`, or -1. Code units are compared exactly (no case or width
// folding). An empty needle is found at `from` when `from` lies within
// 0..haystack.size(). Takes time in proportion to the haystack plus the needle.
std::ptrdiff_t FindUtf16(std::u16string_view haystack, std::u16string_view needle, std::size_t from = 0);

// Appends to `positions` every place from `from` on where the two-unit run
// `pair` starts, left to right without overlap (as FindUtf16 would find them
// one after another), in one pass over the text.
void FindUtf16Pairs(std::u16string_view text, std::u16string_view pair, std::size_t from,
                    std::vector<std::size_t>& positions);
