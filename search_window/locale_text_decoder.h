// Converts bytes in a named character set to UTF-16 with the system's iconv.
#pragma once

#include <QByteArrayView>
#include <QString>

// Bytes that are invalid in the character set, and an incomplete sequence at
// the end, each become U+FFFD and the conversion goes on, so no text after a
// bad byte is lost. An unknown character set is read as ISO-8859-1, which
// keeps every byte.
QString DecodeWithCharset(QByteArrayView bytes, const char* charset);
