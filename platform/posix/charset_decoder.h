// Converts bytes in a named character set to UTF-16 with the system's iconv.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Bytes that are invalid in the character set, and an incomplete sequence at
// the end, each become U+FFFD and the conversion goes on, so no text after a
// bad byte is lost. An unknown character set is read as ISO-8859-1, which
// keeps every byte.
std::u16string DecodeWithCharset(std::string_view bytes, const char* charset);

// The same, told after each piece of a few MB how many bytes it took; it
// stops, and gives null, once `pieceDone` answers false.
std::optional<std::u16string> DecodeWithCharsetInPieces(std::string_view bytes, const char* charset,
                                                        const std::function<bool(std::size_t)>& pieceDone);

// The character set of the user's locale (LC_CTYPE), e.g. "UTF-8" or "GBK".
const char* LocaleCharset();
