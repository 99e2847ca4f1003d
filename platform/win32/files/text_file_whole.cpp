// ReadSystemTextFile for platforms that read a text file whole: the bytes,
// then their text. The read is the first half of its progress; the
// conversion, which the system does in one call, the second.
#include "platform/text_files.h"

std::optional<std::u16string> ReadSystemTextFile(std::u16string_view path, std::uint64_t largestBytes,
                                                 const ReadProgress& progress)
{
    ReadProgress firstHalf;
    if (progress) {
        firstHalf = [&](std::uint64_t done, std::uint64_t total) { return progress(done, 2 * total); };
    }
    const std::optional<std::string> bytes = ReadOrdinaryFile(path, largestBytes, firstHalf);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeSystemText(*bytes);
}
