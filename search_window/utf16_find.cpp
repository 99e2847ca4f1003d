/*
 * Runs exact UTF-16 searches on the widest kernel the processor offers. FindUtf16 and
 * FindUtf16Pairs check their arguments, then call the kernel that BestKernel or BestPairsKernel
 * picks once per process. The scalar kernels also finish the tail the vector kernels leave.
 */
#include "search_window/utf16_find.h"

#include <cstring>

#include "search_window/utf16_find_kernels.h"

std::ptrdiff_t FindScalar(const char16_t* text, std::size_t textLength, const char16_t* needle,
                          std::size_t needleLength, std::size_t at)
{
    for (; at + needleLength <= textLength; ++at) {
        // The first unit is tested before the full compare, so most positions cost one comparison.
        if (text[at] == needle[0] && std::memcmp(text + at, needle, needleLength * sizeof(char16_t)) == 0)
            return static_cast<std::ptrdiff_t>(at);
    }
    return -1;
}

void FindPairsScalar(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                     std::vector<std::size_t>& positions)
{
    while (at + 1 < textLength) {
        if (text[at] == first && text[at + 1] == second) {
            positions.push_back(at);
            // Both units of a hit are skipped: in "aaa" the pair "aa" is found at 0 only.
            at += 2;
        } else {
            ++at;
        }
    }
}

namespace {

#ifdef QLOOKUP_X86_SIMD
// Chosen once per process: every x86-64 processor has SSE2, most have AVX2.
FindKernel BestKernel()
{
    // A function-local static is initialised once, even with threads, so the processor is asked
    // only on the first call.
    static const FindKernel best = ProcessorHasAvx2() ? FindAvx2 : FindSse2;
    return best;
}
FindPairsKernel BestPairsKernel()
{
    static const FindPairsKernel best = ProcessorHasAvx2() ? FindPairsAvx2 : FindPairsSse2;
    return best;
}
#else
FindKernel BestKernel()
{
    return FindScalar;
}
FindPairsKernel BestPairsKernel()
{
    return FindPairsScalar;
}
#endif

} // namespace

#ifdef QLOOKUP_X86_SIMD
bool ProcessorHasAvx2()
{
    return __builtin_cpu_supports("avx2");
}
#endif

std::ptrdiff_t FindUtf16(std::u16string_view haystack, std::u16string_view needle, std::size_t from)
{
    if (from > haystack.size())
        return -1;
    // An empty needle is found at `from`, even when `from` equals the size.
    if (needle.empty())
        return static_cast<std::ptrdiff_t>(from);
    // from <= size is already known, so the subtraction cannot wrap; past this the kernels'
    // precondition holds.
    if (needle.size() > haystack.size() - from)
        return -1;
    return BestKernel()(haystack.data(), haystack.size(), needle.data(), needle.size(), from);
}

void FindUtf16Pairs(std::u16string_view text, std::u16string_view pair, std::size_t from,
                    std::vector<std::size_t>& positions)
{
    // Only a two-unit pair is searched; any other length appends nothing.
    if (pair.size() == 2 && from < text.size()) {
        BestPairsKernel()(text.data(), text.size(), pair[0], pair[1], from, positions);
    }
}
