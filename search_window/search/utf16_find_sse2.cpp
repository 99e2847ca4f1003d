#include <emmintrin.h>

#include "search_window/search/utf16_find_vector.h"

namespace {

struct Sse2Vector {
    static constexpr std::size_t kLanes = 8;
    static __m128i Splat(char16_t unit) { return _mm_set1_epi16(static_cast<short>(unit)); }
    static __m128i Load(const char16_t* units) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units)); }
    static unsigned MatchBits(__m128i a, __m128i aWanted, __m128i b, __m128i bWanted)
    {
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, aWanted), _mm_cmpeq_epi16(b, bWanted))));
    }
};

} // namespace

std::ptrdiff_t FindCandidateSse2(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                 std::size_t at)
{
    return FindCandidateWithVectors<Sse2Vector>(text, lastStart, filter, at);
}

void FindPairsSse2(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                   std::vector<std::size_t>& positions)
{
    FindPairsWithVectors<Sse2Vector>(text, textLength, first, second, at, positions);
}
