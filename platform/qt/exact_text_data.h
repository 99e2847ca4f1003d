// The boxes' text as clipboard and drag data: the text with LF line breaks
// for other applications, and beside it the exact UTF-16 text in the
// program's own format (kExactTextMimeType), read back unconverted. The
// exact text is believed only from data this process made, an object of
// this class: any other program may put anything under that name. The data
// also carries this process's mark (process_data_mark.h).
#pragma once

#include <QMimeData>

#include <optional>
#include <string>
#include <string_view>

class ExactTextData final : public QMimeData {
public:
    explicit ExactTextData(std::u16string_view exact);

    // The exact text, when `data` is ours and holds it whole (an odd number
    // of bytes is not that format, and its plain text counts instead).
    static std::optional<std::u16string> ExactTextOf(const QMimeData* data);
};
