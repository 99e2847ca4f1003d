// The vector search loop, written once over a few vector operations and
// compiled once per instruction set: utf16_find_sse2.cpp and
// utf16_find_avx2.cpp each include this with their own compiler flags. It
// lives in an unnamed namespace so that no copy built for one instruction
// set can stand in for the other's at link time.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstring>
#include <vector>

#include "search_window/utf16_find_kernels.h"

namespace {

inline bool SameUnits(const char16_t* a, const char16_t* b, std::size_t count)
{
    return std::memcmp(a, b, count * sizeof(char16_t)) == 0;
}

// The filter compares a block of start positions at once against the
// needle's first unit and, shifted by the needle's length, against its last
// unit; only positions where both agree are compared in full. `Vector`
// supplies kLanes 16-bit lanes, Splat, Load and MatchBits (a byte mask of
// the lanes equal in both pairs, two bits per lane).
template <typename Vector>
std::ptrdiff_t FindWithVectors(const char16_t* text, std::size_t textLength, const char16_t* needle,
                               std::size_t needleLength, std::size_t at)
{
    const auto first = Vector::Splat(needle[0]);
    const auto last = Vector::Splat(needle[needleLength - 1]);
    for (; at + Vector::kLanes + needleLength - 1 <= textLength; at += Vector::kLanes) {
        const auto heads = Vector::Load(text + at);
        const auto tails = Vector::Load(text + at + needleLength - 1);
        unsigned mask = Vector::MatchBits(heads, first, tails, last);
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            const std::size_t candidate = at + static_cast<std::size_t>(bit / 2);
            if (SameUnits(text + candidate, needle, needleLength))
                return static_cast<std::ptrdiff_t>(candidate);
            mask &= ~(3u << bit);
        }
    }
    return FindScalar(text, textLength, needle, needleLength, at);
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
