// Paths longer than the system's classic limit (MAX_PATH, 260 characters).
// The manifest declares the program longPathAware, which lifts the limit on
// Windows 10 1607 and later where the user's system allows it (a registry
// setting); elsewhere only the extended-length form \\?\C:\... reaches such a
// file.
#pragma once

#include <string>
#include <string_view>

// `path` as the wide file API takes it: unchanged while it is short or
// already in a \\?\ or \\.\ form; else made full (the extended form skips
// the system's clean-up of "." and ".." and of '/') and given the \\?\ or
// \\?\UNC\ prefix.
std::wstring FileApiPath(std::u16string_view path);
