// Reads a question bank file whole and converts it from the system's
// character set to UTF-16.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/text_files.h"

// Returns the file's text, or the empty text when the path does not name an
// ordinary readable file: missing, a directory, a hidden file, a FIFO, device
// or socket, empty, unreadable, or too large to hold.
// The file is read up to the length it had when it was opened.
std::u16string ReadBankFile(const std::u16string& path);

// The same read, telling `progress` how far it has come; the empty text when
// `progress` stopped it.
std::u16string ReadBankFile(const std::u16string& path, const ReadProgress& progress);

// The same read with another decoder of the file's bytes.
std::u16string ReadBankFile(const std::u16string& path, const std::function<std::u16string(std::string_view)>& decode);
