// The vector parts of the search, one per instruction set, each callable on
// its own so that every one is tested against the same oracle: the filter
// that picks the places where a needle may start, and the pass that finds
// every two-unit run (the line breaks of a text).
#pragma once

#include <cstddef>
#include <vector>

// A start position passes the filter when the text holds `firstUnit` at
// `firstOffset` from it and `secondUnit` at `secondOffset`; both offsets lie
// inside the needle. Offsets are in UTF-16 code units.
struct CandidateFilter {
    std::size_t firstOffset;
    char16_t firstUnit;
    std::size_t secondOffset;
    char16_t secondUnit;
};

// The first start position in [at, lastStart] that passes `filter`, or -1.
// The text holds at least lastStart + secondOffset + 1 units.
using CandidateKernel = std::ptrdiff_t (*)(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                           std::size_t at);
// Appends to `positions` where the two-unit run `first`, `second` starts in
// text[at, textLength), taking the runs from left to right without overlap.
using FindPairsKernel = void (*)(const char16_t* text, std::size_t textLength, char16_t first, char16_t second,
                                 std::size_t at, std::vector<std::size_t>& positions);

std::ptrdiff_t FindCandidateScalar(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                   std::size_t at);
void FindPairsScalar(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                     std::vector<std::size_t>& positions);

#if defined(__x86_64__) || defined(__i386__)
#define QLOOKUP_X86_SIMD 1
std::ptrdiff_t FindCandidateSse2(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                 std::size_t at);
void FindPairsSse2(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                   std::vector<std::size_t>& positions);
// Only on processors that have AVX2.
std::ptrdiff_t FindCandidateAvx2(const char16_t* text, std::size_t lastStart, const CandidateFilter& filter,
                                 std::size_t at);
void FindPairsAvx2(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                   std::vector<std::size_t>& positions);
bool ProcessorHasAvx2();
#endif

// The fastest kernels this processor runs, chosen once per process.
CandidateKernel BestCandidateKernel();
FindPairsKernel BestPairsKernel();
