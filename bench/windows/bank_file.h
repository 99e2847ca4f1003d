// The bank file the window cases drop and paste: the shared benchmark bank
// in the system's ANSI code page (936 under the GBK locale the benchmark
// runs in), as a bank saved on a Chinese system is.
#pragma once

#include <string>

#include "platform/win_types.h"

#include <shellapi.h>

// Writes the bank of `lines` lines to `path`; false when it could not.
bool WriteAnsiBankFile(int lines, const std::u16string& path);

// The reference of the drop and the paste: the program's own read and decode
// of the file at `path` (ReadBankFile), its text and the median time of
// three reads.
struct ReadReference {
    std::u16string text;
    double ms = 0;
};
ReadReference ReadFileReference(const std::u16string& path);
