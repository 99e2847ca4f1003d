#include "platform/shared/large_text.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Below this the buffer spans too few huge pages for the hint to matter.
constexpr std::uintptr_t kHugePageBytes = 2u << 20;
constexpr std::size_t kHintFromBytes = 4 * kHugePageBytes;
// Untouched, this costs no memory; touched, it saves copying the whole text.
constexpr std::size_t kGrowthRoom = 1u << 16;
// Pages made present between two looks at the stop flag.
constexpr std::uintptr_t kFaultAheadBytes = 8u << 20;
constexpr std::uintptr_t kPageBytes = 4096;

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

#ifdef __linux__
// Makes the whole pages in [first, end) present, a stretch at a time from
// the end, until `stop` is set: the filler starts at the front, so the two
// meet in the middle rather than fault the same pages in turn. A refusal (a
// system before MADV_POPULATE_WRITE) ends it.
void FaultInPages(std::uintptr_t first, std::uintptr_t end, const std::atomic<bool>& stop)
{
    for (std::uintptr_t at = end; at > first && !stop;) {
        const std::uintptr_t from = at - std::min(kFaultAheadBytes, at - first);
        if (madvise(reinterpret_cast<void*>(from), at - from, MADV_POPULATE_WRITE) != 0) {
            return;
        }
        at = from;
    }
}
#endif

} // namespace

PagesFaultedAhead::PagesFaultedAhead([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bytes < kHintFromBytes) {
        return;
    }
    // Whole pages inside the buffer: the pages at its ends are the filler's.
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + kPageBytes - 1) & ~(kPageBytes - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(kPageBytes - 1);
    try {
        thread_ = std::thread([this, first, end] { FaultInPages(first, end, stop_); });
    } catch (const std::system_error&) {
        // No thread: the filler takes the faults itself.
    }
#endif
}

PagesFaultedAhead::~PagesFaultedAhead()
{
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void AdviseLargeBuffer(void* start, std::size_t bytes)
{
    if (bytes >= kHintFromBytes) {
        AdviseHugePages(start, bytes);
    }
}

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
    AdviseLargeBuffer(text.data(), withRoom * sizeof(char16_t));
    return text;
}

std::u16string LargeText(std::size_t length)
{
    std::u16string text = LargeTextToFill(length);
    text.resize(length);
    return text;
}
