// File names on a POSIX system are bytes, which the program's own file
// names hold as UTF-8.
#pragma once

#include <string>
#include <string_view>

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Path(std::u16string_view path);
