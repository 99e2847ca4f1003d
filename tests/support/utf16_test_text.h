// Small helpers for building and taking apart UTF-16 test texts without a
// toolkit.
#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

// The pieces between CR LF pairs, empty ones included.
inline std::vector<std::u16string> SplitAtCrLf(std::u16string_view text)
{
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
}

inline std::u16string JoinWithCrLf(const std::vector<std::u16string>& lines)
{
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        text += lines[i];
    }
    return text;
}

inline std::u16string Utf16Number(long long number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

inline std::u16string WithoutLineBreakUnits(std::u16string text)
{
    std::erase_if(text, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
    return text;
}

// A text of `length` units drawn from `alphabet`, for tests that compare a
// fast path with a plain reference over many random texts.
inline std::u16string RandomUtf16Text(std::mt19937& generator, std::u16string_view alphabet, std::size_t length)
{
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::u16string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[pick(generator)];
    return text;
}

template <typename Number>
Number RandomBetween(std::mt19937& generator, Number low, Number high)
{
    return std::uniform_int_distribution<Number>(low, high)(generator);
}
