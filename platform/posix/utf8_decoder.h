// UTF-8 to UTF-16 without iconv, for bank files in a UTF-8 locale: a bank of
// a hundred megabytes is mostly ASCII, which this copies eight bytes at a
// time.
#pragma once

#include <string>
#include <string_view>

// Well-formed sequences only (no overlong forms, no surrogates, nothing past
// U+10FFFF). Each byte that starts no well-formed sequence, and each byte of
// a sequence cut off at the end, becomes U+FFFD and decoding goes on at the
// next byte, as iconv is driven for the other character sets.
std::u16string DecodeUtf8(std::string_view bytes);
