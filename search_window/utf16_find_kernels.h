// The search kernels behind FindUtf16 and FindUtf16Pairs, one per instruction set, each callable
// on its own so that every one is tested against the same oracle. Arguments
// as FindUtf16's after its checks: the needle is not empty and fits in the
// haystack from `at` on.
#pragma once

#include <cstddef>
#include <vector>

using FindKernel = std::ptrdiff_t (*)(const char16_t* text, std::size_t textLength, const char16_t* needle,
                                      std::size_t needleLength, std::size_t at);
// Appends to `positions` where the two-unit run `first`, `second` starts in
// text[at, textLength), taking the runs from left to right without overlap.
using FindPairsKernel = void (*)(const char16_t* text, std::size_t textLength, char16_t first, char16_t second,
                                 std::size_t at, std::vector<std::size_t>& positions);

std::ptrdiff_t FindScalar(const char16_t* text, std::size_t textLength, const char16_t* needle,
                          std::size_t needleLength, std::size_t at);
void FindPairsScalar(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                     std::vector<std::size_t>& positions);

#if defined(__x86_64__) || defined(__i386__)
#define QLOOKUP_X86_SIMD 1
std::ptrdiff_t FindSse2(const char16_t* text, std::size_t textLength, const char16_t* needle,
                        std::size_t needleLength, std::size_t at);
void FindPairsSse2(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                   std::vector<std::size_t>& positions);
// Only on processors that have AVX2.
std::ptrdiff_t FindAvx2(const char16_t* text, std::size_t textLength, const char16_t* needle,
                        std::size_t needleLength, std::size_t at);
void FindPairsAvx2(const char16_t* text, std::size_t textLength, char16_t first, char16_t second, std::size_t at,
                   std::vector<std::size_t>& positions);
bool ProcessorHasAvx2();
#endif
