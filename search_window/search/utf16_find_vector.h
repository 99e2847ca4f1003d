// The vector search loops, written once over a few vector operations and
// compiled once per instruction set: utf16_find_sse2.cpp and
// utf16_find_avx2.cpp each include this with their own compiler flags. It
// lives in an unnamed namespace so that no copy built for one instruction
// set can stand in for the other's at link time.
#pragma once

#include <cstddef>
#include <algorithm>
#include <vector>

#include "search_window/search/utf16_find_kernels.h"

namespace {

// Compares a block of start positions at once against the filter's two
// units, each load shifted by its offset; the block's first position that
// agrees in both is the answer. `Vector` supplies kLanes 16-bit lanes,
// Splat, Load and MatchBits (a byte mask of the lanes equal in both pairs,
// two bits per lane).
template <typename Vector>
std::ptrdiff_t FindCandidateWithVectors(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                        std::size_t at)
{
    const auto firstUnits = Vector::Splat(filter.firstUnit);
    const auto secondUnits = Vector::Splat(filter.secondUnit);
    const char16_t* firsts = text + filter.firstOffset;
    const char16_t* seconds = text + filter.secondOffset;
    for (; at + Vector::kLanes <= lastStart + 1; at += Vector::kLanes) {
        const unsigned mask =
            Vector::MatchBits(Vector::Load(firsts + at), firstUnits, Vector::Load(seconds + at), secondUnits);
        if (mask != 0)
            return static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(__builtin_ctz(mask) / 2));
    }
    return FindCandidateScalar(text, lastStart, filter, at);
}

// Every position of a two-unit run, for a line index of a million lines in
// one pass: a block of positions is compared against both units at once and
// each hit taken from the block's mask, with no call per hit.
template <typename Vector>
void FindPairsWithVectors(const char16_t* text, std::size_t textLength, char16_t first, char16_t second,
                          std::size_t at, std::vector<std::size_t>& positions)
{
    const auto firsts = Vector::Splat(first);
    const auto seconds = Vector::Splat(second);
    // No run may start before this: the one before it ends there.
    std::size_t firstAllowed = at;
    for (; at + Vector::kLanes + 1 <= textLength; at += Vector::kLanes) {
        unsigned mask = Vector::MatchBits(Vector::Load(text + at), firsts, Vector::Load(text + at + 1), seconds);
        while (mask != 0) {
            const std::size_t hit = at + static_cast<std::size_t>(__builtin_ctz(mask) / 2);
            mask &= mask - 1;
            mask &= mask - 1;
            if (hit >= firstAllowed) {
                positions.push_back(hit);
                firstAllowed = hit + 2;
            }
        }
    }
    FindPairsScalar(text, textLength, first, second, std::max(at, firstAllowed), positions);
}

} // namespace
