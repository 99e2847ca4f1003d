// Built with AVX2 enabled (see CMakeLists.txt); called only on processors
// that have it.
#include <immintrin.h>

#include "search_window/search/utf16_find_vector.h"

namespace {

struct Avx2Vector {
    static constexpr std::size_t kLanes = 16;
    static __m256i Splat(char16_t unit) { return _mm256_set1_epi16(static_cast<short>(unit)); }
    static __m256i Load(const char16_t* units)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units));
    }
    static unsigned MatchBits(__m256i a, __m256i aWanted, __m256i b, __m256i bWanted)
    {
        return static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi16(a, aWanted), _mm256_cmpeq_epi16(b, bWanted))));
    }
};

} // namespace

std::ptrdiff_t FindCandidateAvx2(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                 std::size_t at)
{
    return FindCandidateWithVectors<Avx2Vector>(text, lastStart, filter, at);
}

void FindPairsAvx2(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                   std::vector<std::size_t>& positions)
{
    FindPairsWithVectors<Avx2Vector>(text, textLength, first, second, at, positions);
}
