#include "platform/large_text.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Below this the buffer spans too few huge pages for the hint to matter.
constexpr std::uintptr_t kHugePageBytes = 2u << 20;
constexpr std::size_t kHintFromBytes = 4 * kHugePageBytes;
// Untouched, this costs no memory; touched, it saves copying the whole text.
constexpr std::size_t kGrowthRoom = 1u << 16;

void AdviseHugePages([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes)
{
#ifdef __linux__
    // Only whole, aligned huge pages inside the buffer can be advised.
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kHugePageBytes - 1);
    if (end > first) {
        // A refusal (no huge page support) leaves ordinary pages; nothing to handle.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#endif
}

} // namespace

std::u16string LargeTextToFill(std::size_t capacity)
{
    std::u16string text;
    if (capacity * sizeof(char16_t) < kHintFromBytes) {
        text.reserve(capacity);
        return text;
    }
    // Reserved first, so the advice comes before the buffer's pages are touched.
    const std::size_t withRoom = capacity + kGrowthRoom;
    text.reserve(withRoom);
    AdviseHugePages(text.data(), withRoom * sizeof(char16_t));
    return text;
}

std::u16string LargeText(std::size_t length)
{
    std::u16string text = LargeTextToFill(length);
    text.resize(length);
    return text;
}
