// Exact search of a run of UTF-16 code units inside a longer text, fast enough
// to scan a bank of a million lines within a few milliseconds. Used by the bank
// search for both the keyword and the CR LF line break.
#pragma once

#include <QStringView>

// Position of the first occurrence of `needle` in `haystack` that starts at or
// after `from`, or -1. Code units are compared exactly (no case or width
// folding). An empty needle is found at `from` when `from` lies within
// 0..haystack.size().
qsizetype FindUtf16(QStringView haystack, QStringView needle, qsizetype from = 0);
