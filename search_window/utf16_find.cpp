#include "search_window/utf16_find.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QLOOKUP_X86_SIMD 1
#endif

namespace {

bool SameUnits(const char16_t* a, const char16_t* b, qsizetype count)
{
    return std::memcmp(a, b, static_cast<std::size_t>(count) * sizeof(char16_t)) == 0;
}

// Checks the candidates left after the vector filter one by one, from
// position `at` to the last start position that leaves room for the needle.
qsizetype FindScalar(const char16_t* text, qsizetype textLength, const char16_t* needle,
                     qsizetype needleLength, qsizetype at)
{
    for (; at + needleLength <= textLength; ++at) {
        if (text[at] == needle[0] && SameUnits(text + at, needle, needleLength))
            return at;
    }
    return -1;
}

#ifdef QLOOKUP_X86_SIMD

// The vector filter compares a block of start positions at once against the
// needle's first unit and, shifted by the needle's length, against its last
// unit; only positions where both agree are compared in full. Byte mask bits
// come in pairs per 16-bit lane, hence the division by 2 and the 2-bit clear.

__attribute__((target("avx2"))) qsizetype FindAvx2(const char16_t* text, qsizetype textLength,
                                                     const char16_t* needle, qsizetype needleLength,
                                                     qsizetype at)
{
    constexpr qsizetype kLanes = 16;
    const __m256i first = _mm256_set1_epi16(static_cast<short>(needle[0]));
    const __m256i last = _mm256_set1_epi16(static_cast<short>(needle[needleLength - 1]));
    for (; at + kLanes + needleLength - 1 <= textLength; at += kLanes) {
        const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at));
        const __m256i tails =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + at + needleLength - 1));
        unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi16(heads, first), _mm256_cmpeq_epi16(tails, last))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            const qsizetype candidate = at + bit / 2;
            if (SameUnits(text + candidate, needle, needleLength))
                return candidate;
            mask &= ~(3u << bit);
        }
    }
    return FindScalar(text, textLength, needle, needleLength, at);
}

qsizetype FindSse2(const char16_t* text, qsizetype textLength, const char16_t* needle,
                   qsizetype needleLength, qsizetype at)
{
    constexpr qsizetype kLanes = 8;
    const __m128i first = _mm_set1_epi16(static_cast<short>(needle[0]));
    const __m128i last = _mm_set1_epi16(static_cast<short>(needle[needleLength - 1]));
    for (; at + kLanes + needleLength - 1 <= textLength; at += kLanes) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i tails =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + needleLength - 1));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(heads, first), _mm_cmpeq_epi16(tails, last))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            const qsizetype candidate = at + bit / 2;
            if (SameUnits(text + candidate, needle, needleLength))
                return candidate;
            mask &= ~(3u << bit);
        }
    }
    return FindScalar(text, textLength, needle, needleLength, at);
}

using FindFunction = qsizetype (*)(const char16_t*, qsizetype, const char16_t*, qsizetype, qsizetype);

// Chosen once per process: every x86-64 processor has SSE2, most have AVX2.
FindFunction BestFind()
{
    static const FindFunction best = __builtin_cpu_supports("avx2") ? FindAvx2 : FindSse2;
    return best;
}

#else

using FindFunction = qsizetype (*)(const char16_t*, qsizetype, const char16_t*, qsizetype, qsizetype);

FindFunction BestFind()
{
    return FindScalar;
}

#endif

} // namespace

qsizetype FindUtf16(QStringView haystack, QStringView needle, qsizetype from)
{
    if (from < 0 || from > haystack.size())
        return -1;
    if (needle.isEmpty())
        return from;
    if (needle.size() > haystack.size() - from)
        return -1;
    return BestFind()(haystack.utf16(), haystack.size(), needle.utf16(), needle.size(), from);
}
