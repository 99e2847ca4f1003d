#include "search_window/search/utf16_find.h"

#include "search_window/search/utf16_find_kernels.h"
#include "search_window/search/utf16_finder.h"

std::ptrdiff_t FindCandidateScalar(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                   std::size_t at)
{
    for (; at <= lastStart; ++at) {
        if (text[at + filter.firstOffset] == filter.firstUnit && text[at + filter.secondOffset] == filter.secondUnit)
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
            at += 2;
        } else {
            ++at;
        }
    }
}

#ifdef QLOOKUP_X86_SIMD
bool ProcessorHasAvx2()
{
    return __builtin_cpu_supports("avx2");
}

// Every x86-64 processor has SSE2, most have AVX2.
CandidateKernel BestCandidateKernel()
{
    static const CandidateKernel best = ProcessorHasAvx2() ? FindCandidateAvx2 : FindCandidateSse2;
    return best;
}

FindPairsKernel BestPairsKernel()
{
    static const FindPairsKernel best = ProcessorHasAvx2() ? FindPairsAvx2 : FindPairsSse2;
    return best;
}
#else
CandidateKernel BestCandidateKernel()
{
    return FindCandidateScalar;
}

FindPairsKernel BestPairsKernel()
{
    return FindPairsScalar;
}
#endif

std::ptrdiff_t FindUtf16(std::u16string_view haystack, std::u16string_view needle, std::size_t from)
{
    return Utf16Finder(needle).Find(haystack, from);
}

void FindUtf16Pairs(std::u16string_view text, std::u16string_view pair, std::size_t from,
                    std::vector<std::size_t>& positions)
{
    if (pair.size() == 2 && from < text.size()) {
        BestPairsKernel()(text.data(), text.size(), pair[0], pair[1], from, positions);
    }
}
