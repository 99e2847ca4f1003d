#include "search_window/large_text.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// Below this the buffer spans too few huge pages for the hint to matter.
constexpr std::uintptr_t kHugePageBytes = 2u << 20;
constexpr qsizetype kHintFromBytes = 4 * kHugePageBytes;

void AdviseHugePages([[maybe_unused]] void* start, [[maybe_unused]] qsizetype bytes)
{
#ifdef __linux__
    if (bytes < kHintFromBytes)
        return;
    // Only whole, aligned huge pages inside the buffer can be advised.
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + static_cast<std::uintptr_t>(bytes)) & ~(kHugePageBytes - 1);
    if (end > first) {
        // A refusal (no huge page support) leaves ordinary pages; nothing to handle.
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#endif
}

} // namespace

QString UninitializedLargeText(qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    AdviseHugePages(text.data(), length * static_cast<qsizetype>(sizeof(char16_t)));
    return text;
}
