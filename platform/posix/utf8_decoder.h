// UTF-8 to UTF-16 without iconv, for bank files in a UTF-8 locale: a bank of
// a hundred megabytes is mostly ASCII, which this copies eight bytes at a
// time.
#pragma once

#include <string>
#include <string_view>

// Well-formed sequences only (no overlong forms, no surrogates, nothing past
// U+10FFFF). Each byte that starts no well-formed sequence, and each byte of
// a sequence cut off at the end, becomes U+FFFD and decoding goes on at the
// next byte, as iconv is driven for the other character sets.
std::u16string DecodeUtf8(std::string_view bytes);

// The units a well-formed UTF-8 text of these bytes gives; broken text may
// give more.
std::size_t Utf8UnitsIfWellFormed(std::string_view bytes);

// UTF-8 decoded a piece at a time, exactly as DecodeUtf8 decodes the pieces
// joined: a sequence cut at the end of one piece is completed by the next,
// so a file can be decoded as it is read, never held whole as bytes.
class Utf8PieceDecoder {
public:
    // Room for the units the text is expected to give; it grows if need be.
    explicit Utf8PieceDecoder(std::size_t expectedUnits);
    void Decode(std::string_view piece);
    // After the last piece: the text.
    std::u16string Finish();

private:
    void DecodeBytes(std::string_view bytes, bool last);

    std::u16string text_;
    std::size_t written_ = 0;
    // The bytes of a sequence that the last piece cut, for the next.
    std::string held_;
};
