// A selection's text as the keyword box takes it: which of the offered mime
// types is read, and how its bytes become the boxes' text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SelectionEncoding {
    Exact,  // this program's own boxes: UTF-16 in the machine's order, taken as it is
    Utf8,   // everyone else: UTF-8 with LF line breaks
};

struct SelectionTextType {
    std::string mimeType;
    SelectionEncoding encoding;
};

// The best text type among those offered, or none when the offer holds no text.
std::optional<SelectionTextType> ChooseTextType(const std::vector<std::string>& offered);

// The text in UTF-16 with CR LF line breaks (clipboard_line_breaks.h);
// bytes that are no UTF-8 become U+FFFD, and exact text of an odd length
// is no text.
std::u16string DecodeSelectionText(std::string_view bytes, SelectionEncoding encoding);
