// ReadSystemTextFile for platforms that read a text file whole: the bytes,
// then their text.
#include "platform/text_files.h"

std::optional<std::u16string> ReadSystemTextFile(std::u16string_view path, std::uint64_t largestBytes)
{
    const std::optional<std::string> bytes = ReadOrdinaryFile(path, largestBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeSystemText(*bytes);
}
