/*
 * Builds the clipboard memory blocks that hold the program's text and reads its own exact-text
 * block back. UnicodeTextBlock and ExactTextBlock each allocate a movable block, lock it, copy the
 * UTF-16 units in and unlock it; the exact form puts a 64-bit unit count in front instead of a
 * terminating zero. OwnExactText reads that form back only while a window of this process owns the
 * clipboard, and checks the stored count against the block's size before it copies.
 */
#include "platform/win32/clipboard_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/shared/large_text.h"

namespace {

// The units after a 64-bit length: a block's own size may be rounded up.
constexpr std::size_t kLengthBytes = sizeof(std::uint64_t);

bool OwnedByThisProcess()
{
    const HWND owner = GetClipboardOwner();
    // A failed GetWindowThreadProcessId answers 0 and counts as not owned.
    DWORD process = 0;
    return owner != nullptr && GetWindowThreadProcessId(owner, &process) != 0 && process == GetCurrentProcessId();
}

} // namespace

HGLOBAL UnicodeTextBlock(std::u16string_view units)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(char16_t));
    if (block == nullptr) {
        return nullptr;
    }
    auto* target = static_cast<char16_t*>(GlobalLock(block));
    std::copy(units.begin(), units.end(), target);
    target[units.size()] = u'\0';
    GlobalUnlock(block);
    return block;
}

UINT ExactTextFormat()
{
    static const UINT format = RegisterClipboardFormatW(L"application/x-qlookup-exact-text");
    return format;
}

HGLOBAL ExactTextBlock(std::u16string_view units)
{
    // No terminator: the count gives the end, so NULs inside survive. Three units take 8 + 6 = 14
    // bytes.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, kLengthBytes + units.size() * sizeof(char16_t));
    if (block == nullptr) {
        return nullptr;
    }
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    const std::uint64_t length = units.size();
    std::memcpy(bytes, &length, kLengthBytes);
    std::memcpy(bytes + kLengthBytes, units.data(), units.size() * sizeof(char16_t));
    GlobalUnlock(block);
    return block;
}

std::optional<std::u16string> OwnExactText()
{
    // A format of 0 means registering it failed, so there is nothing of ours to read.
    if (ExactTextFormat() == 0 || !OwnedByThisProcess() || !IsClipboardFormatAvailable(ExactTextFormat())) {
        return std::nullopt;
    }
    const HANDLE block = GetClipboardData(ExactTextFormat());
    const auto* bytes = block == nullptr ? nullptr : static_cast<const unsigned char*>(GlobalLock(block));
    if (bytes == nullptr) {
        return std::nullopt;
    }
    std::uint64_t length = 0;
    const std::size_t size = GlobalSize(block);
    std::optional<std::u16string> text;
    if (size >= kLengthBytes) {
        std::memcpy(&length, bytes, kLengthBytes);
        // The count decides, not the block's size, which may be larger; a count past what the
        // block holds gives nullopt. A 16-byte block holds (16 - 8) / 2 = 4 units, so a count of 3
        // passes and 5 fails.
        if (length <= (size - kLengthBytes) / sizeof(char16_t)) {
            // In memory with room to grow, as a pasted bank's text is typed into.
            text = LargeText(static_cast<std::size_t>(length));
            std::memcpy(text->data(), bytes + kLengthBytes, static_cast<std::size_t>(length) * sizeof(char16_t));
        }
    }
    GlobalUnlock(block);
    return text;
}
