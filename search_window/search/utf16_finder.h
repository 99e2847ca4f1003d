// A needle prepared once for many searches, found in time proportional to
// the text searched plus the needle, whatever either holds. A vector filter
// on two of the needle's units skips most of a text; each place it lets
// through is compared by the two-way algorithm (Crochemore and Perrin), whose
// shifts never compare a unit of the text again for the same needle
// position, so no keyword can make the search quadratic.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "search_window/search/utf16_find_kernels.h"

class Utf16Finder {
public:
    // `needle` must outlive the finder. The filter runs on the fastest
    // kernel this processor has, or on the one given.
    explicit Utf16Finder(std::u16string_view needle);
    Utf16Finder(std::u16string_view needle, CandidateKernel kernel);

    // Position of the first occurrence of the needle in `haystack` that
    // starts at or after `from`, or -1. Code units are compared exactly. An
    // empty needle is found at `from` when `from` lies within
    // 0..haystack.size().
    std::ptrdiff_t Find(std::u16string_view haystack, std::size_t from = 0);

    // Units of text compared one by one with the needle so far, beside the
    // filter's pass; at most about twice the text searched.
    std::size_t UnitsCompared() const { return unitsCompared_; }

private:
    // The two-way split of the needle into a left and a right half.
    struct Factorization {
        std::size_t rightHalf;  // where the right half starts
        std::size_t shift;      // how far a mismatch in the left half moves on
        bool periodic;          // `shift` is the needle's period, and the
                                // units it keeps in place need no new look
    };
    static Factorization Factorize(std::u16string_view needle);
    // Worked out at the first place the filter lets through, so that a long
    // keyword the filter rules out everywhere costs nothing more; from then
    // on the filter looks where the right half starts.
    const Factorization& Split();

    std::u16string_view needle_;
    CandidateKernel kernel_;
    CandidateFilter filter_{};
    std::optional<Factorization> factorization_;
    std::size_t unitsCompared_ = 0;
};
