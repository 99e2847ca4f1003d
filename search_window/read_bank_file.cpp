#include "search_window/read_bank_file.h"

#include <cstdint>
#include <new>
#include <optional>


namespace {

// A text box with more than this is of no use to anyone; larger files are
// treated as unreadable rather than risking the process.
constexpr std::uint64_t kLargestBankFileBytes = std::uint64_t{1} << 30;

} // namespace

std::u16string ReadBankFile(const std::u16string& path, const std::function<std::u16string(std::string_view)>& decode)
{
    try {
        const std::optional<std::string> bytes = ReadOrdinaryFile(path, kLargestBankFileBytes);
        return bytes ? decode(*bytes) : std::u16string();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::u16string ReadBankFile(const std::u16string& path)
{
    return ReadBankFile(path, ReadProgress());
}

std::u16string ReadBankFile(const std::u16string& path, const ReadProgress& progress)
{
    try {
        std::optional<std::u16string> text = ReadSystemTextFile(path, kLargestBankFileBytes, progress);
        return text ? std::move(*text) : std::u16string();
    } catch (const std::bad_alloc&) {
        return {};
    }
}
