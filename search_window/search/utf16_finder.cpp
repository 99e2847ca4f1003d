#include "search_window/search/utf16_finder.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameUnits(const char16_t* a, const char16_t* b, std::size_t count)
{
    return std::memcmp(a, b, count * sizeof(char16_t)) == 0;
}

// How many units from the start `a` and `b` agree in, at most `count`.
// Long runs are compared a block at a time by memcmp, which is vectorised.
std::size_t AgreeingUnits(const char16_t* a, const char16_t* b, std::size_t count)
{
    constexpr std::size_t kBlock = 32;
    std::size_t agreeing = 0;
    while (agreeing + kBlock <= count && SameUnits(a + agreeing, b + agreeing, kBlock))
        agreeing += kBlock;
    while (agreeing < count && a[agreeing] == b[agreeing])
        ++agreeing;
    return agreeing;
}

// Until the needle is factorized: its first and last unit, as long as they
// differ; otherwise its last unit that differs from the first, so that a
// needle like a…ab…a is not let through at every place of a text of a's.
CandidateFilter EndsFilter(std::u16string_view needle)
{
    if (needle.empty())
        return {};
    const std::size_t last = needle.size() - 1;
    std::size_t second = last;
    while (second > 0 && needle[second] == needle[0])
        --second;
    if (second == 0)
        second = last;
    return {0, needle[0], second, needle[second]};
}

// Once it is factorized: the two units where its right half starts (or the
// last two, when the right half is one unit). There the needle differs
// from copies of itself shifted by less than its period, so a text built
// of such copies (ab…ab against ab…abaa) rarely passes.
CandidateFilter CriticalPairFilter(std::u16string_view needle, std::size_t rightHalf)
{
    const std::size_t first = rightHalf + 1 < needle.size() ? rightHalf : rightHalf - 1;
    return {first, needle[first], first + 1, needle[first + 1]};
}

// Start and period of the lexicographically largest suffix of `needle`,
// in the units' order or, with `reversed`, in the opposite order.
struct MaximalSuffix {
    std::size_t start;
    std::size_t period;
};

MaximalSuffix FindMaximalSuffix(std::u16string_view needle, bool reversed)
{
    // `candidate` is the start of the largest suffix so far minus one
    // (wrapping below zero at first), `j` + `k` the unit being compared, `p`
    // the period of the suffix seen so far.
    std::size_t candidate = static_cast<std::size_t>(-1);
    std::size_t j = 0;
    std::size_t k = 1;
    std::size_t period = 1;
    while (j + k < needle.size()) {
        const char16_t a = needle[j + k];
        const char16_t b = needle[candidate + k];
        if (reversed ? b < a : a < b) {
            // The suffix is smaller: its period is everything up to here.
            j += k;
            k = 1;
            period = j - candidate;
        } else if (a == b) {
            // A repetition of the period goes on.
            if (k != period) {
                ++k;
            } else {
                j += period;
                k = 1;
            }
        } else {
            // A larger suffix starts here.
            candidate = j++;
            k = period = 1;
        }
    }
    return {candidate + 1, period};
}

} // namespace

Utf16Finder::Utf16Finder(std::u16string_view needle) : Utf16Finder(needle, BestCandidateKernel()) {}

Utf16Finder::Utf16Finder(std::u16string_view needle, CandidateKernel kernel)
    : needle_(needle), kernel_(kernel), filter_(EndsFilter(needle))
{
}

// Of the two maximal suffixes, the one that starts later gives a critical
// factorization: a mismatch in the right half allows a shift by as many
// units as matched there, one in the left half a shift by the needle's
// period (or, when the needle is not periodic, past the longer half).
Utf16Finder::Factorization Utf16Finder::Factorize(std::u16string_view needle)
{
    const std::size_t length = needle.size();
    MaximalSuffix critical{length - 1, 1};
    if (length >= 3) {
        const MaximalSuffix ordered = FindMaximalSuffix(needle, false);
        const MaximalSuffix reversed = FindMaximalSuffix(needle, true);
        critical = ordered.start >= reversed.start ? ordered : reversed;
    }
    if (SameUnits(needle.data(), needle.data() + critical.period, critical.start))
        return {critical.start, critical.period, true};
    return {critical.start, std::max(critical.start, length - critical.start) + 1, false};
}

const Utf16Finder::Factorization& Utf16Finder::Split()
{
    if (!factorization_) {
        factorization_ = Factorize(needle_);
        if (needle_.size() > 2)
            filter_ = CriticalPairFilter(needle_, factorization_->rightHalf);
    }
    return *factorization_;
}

std::ptrdiff_t Utf16Finder::Find(std::u16string_view haystack, std::size_t from)
{
    if (from > haystack.size())
        return -1;
    const std::size_t length = needle_.size();
    if (length == 0)
        return static_cast<std::ptrdiff_t>(from);
    if (length > haystack.size() - from)
        return -1;

    const char16_t* text = haystack.data();
    const char16_t* needle = needle_.data();
    const std::size_t lastStart = haystack.size() - length;
    std::size_t at = from;
    // Units at the needle's start known to agree with the text at `at`,
    // after a periodic needle was shifted by its period.
    std::size_t remembered = 0;
    while (at <= lastStart) {
        if (remembered == 0) {
            const std::ptrdiff_t candidate = kernel_(text, lastStart, filter_, at);
            if (candidate < 0)
                return -1;
            at = static_cast<std::size_t>(candidate);
            // The filter has looked at every unit of a needle this short.
            if (length <= 2)
                return candidate;
        }
        const Factorization& split = Split();
        const std::size_t rightFrom = std::max(split.rightHalf, remembered);
        const std::size_t i = rightFrom + AgreeingUnits(needle + rightFrom, text + at + rightFrom, length - rightFrom);
        unitsCompared_ += i - rightFrom + (i < length ? 1 : 0);
        if (i < length) {
            at += i - split.rightHalf + 1;
            remembered = 0;
            continue;
        }
        const std::size_t leftFrom = split.periodic ? std::min(remembered, split.rightHalf) : 0;
        unitsCompared_ += split.rightHalf - leftFrom;
        if (SameUnits(needle + leftFrom, text + at + leftFrom, split.rightHalf - leftFrom))
            return static_cast<std::ptrdiff_t>(at);
        at += split.shift;
        remembered = split.periodic ? length - split.shift : 0;
    }
    return -1;
}
