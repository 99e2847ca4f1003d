// The search kernels behind FindUtf16, one per instruction set, each callable
// on its own so that every one is tested against the same oracle. Arguments
// as FindUtf16's after its checks: the needle is not empty and fits in the
// haystack from `at` on.
#pragma once

#include <cstddef>

using FindKernel = std::ptrdiff_t (*)(const char16_t* text, std::size_t textLength, const char16_t* needle,
                                      std::size_t needleLength, std::size_t at);

std::ptrdiff_t FindScalar(const char16_t* text, std::size_t textLength, const char16_t* needle,
                          std::size_t needleLength, std::size_t at);

#if defined(__x86_64__) || defined(__i386__)
#define QLOOKUP_X86_SIMD 1
std::ptrdiff_t FindSse2(const char16_t* text, std::size_t textLength, const char16_t* needle,
                        std::size_t needleLength, std::size_t at);
// Only on processors that have AVX2.
std::ptrdiff_t FindAvx2(const char16_t* text, std::size_t textLength, const char16_t* needle,
                        std::size_t needleLength, std::size_t at);
bool ProcessorHasAvx2();
#endif
