// Question banks for the benchmarks of both programs: one question with its
// answer per line, tab-separated, mixed Chinese and ASCII, CR LF line breaks,
// about 46 UTF-16 code units (92 bytes) per line with its break. The same line
// count always gives the same bank.
#pragma once

#include <string>

// Found in 1 line of each 100,000 (and in line 4321 of every bank that long).
inline const std::u16string kRareKeyword = u"稀有词条Z9";
// Found in about 15% of the lines.
inline const std::u16string kCommonKeyword = u"细胞";

std::u16string GenerateBank(int lineCount);
