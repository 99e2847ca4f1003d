// Question banks for the Windows benchmarks, shaped like those of the Linux
// ones: one question with its answer per line, tab-separated, mixed Chinese
// and ASCII, CR LF line breaks, about 46 UTF-16 code units a line; the
// common keyword is in about 15% of the lines. Same line count, same bank.
#pragma once

#include <string>

inline const std::u16string kCommonKeyword = u"细胞";

std::u16string GenerateBank(int lineCount);
