// Files and text in the system's own character set, as the bank loading
// needs them. Each desktop's platform layer implements these: POSIX calls and
// iconv with the locale's character set on Linux, the wide file API and the
// ANSI code page on Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Told, a piece at a time, how far a long read has come: `done` of `total`
// steps of the platform's choosing. Answering false stops the read, which
// then gives null. May be empty.
using ReadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// The whole content of an ordinary file: no directory, hidden file, FIFO,
// device or socket (never blocks on one), not empty and at most
// `largestBytes` long. Null for anything else, or when it cannot be read.
// The content is what the file held up to the length it had when opened: a
// file that grows meanwhile is read no further, one that shrinks is read to
// its new end.
std::optional<std::string> ReadOrdinaryFile(std::u16string_view path, std::uint64_t largestBytes,
                                            const ReadProgress& progress = {});

// The text of an ordinary file (as ReadOrdinaryFile takes it) in the system's
// character set (as DecodeSystemText converts it); null where
// ReadOrdinaryFile gives null. A platform may read the file a piece at a
// time, so that a bank of a hundred MB is never held as bytes and as text at
// once. The text is held in memory of its own size, whatever the file's
// length was when it was opened.
std::optional<std::u16string> ReadSystemTextFile(std::u16string_view path, std::uint64_t largestBytes,
                                                 const ReadProgress& progress = {});

// The length the system gives for the file at `path` now, before anything
// is read; 0 when the path names no file.
std::uint64_t FileLength(std::u16string_view path);

// Bytes in the system's character set as UTF-16. Bytes that are invalid
// there, and a sequence cut off at the end, each become U+FFFD and the
// conversion goes on, so nothing after a bad byte is lost.
std::u16string DecodeSystemText(std::string_view bytes);
