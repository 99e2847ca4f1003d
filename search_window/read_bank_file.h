// Reads a question bank file whole and converts it from the user's locale
// character set to UTF-16.
#pragma once

#include <QString>

// Returns the file's text, or the empty text when the path does not name an
// ordinary readable file: missing, a directory, a dot-file, a FIFO, device or
// socket, empty, unreadable, or too large to hold. Never blocks on a FIFO.
QString ReadBankFile(const QString& path);

// The same read, converting from the named character set instead of the
// locale's. Bytes that are invalid in that set become U+FFFD.
QString ReadBankFile(const QString& path, const char* charset);

// The character set of the user's locale (LC_CTYPE), e.g. "UTF-8" or "GBK".
const char* LocaleCharset();
