#include "search_window/qt/box_clipboard.h"

#include <QByteArray>
#include <QMimeData>

#include <cstring>

#include "platform/clipboard_line_breaks.h"
#include "platform/large_text.h"
#include "platform/qt_backend.h"
#include "search_window/qt/qt_text.h"

namespace {

std::optional<std::u16string> ExactTextOf(const QMimeData& data)
{
    const QString format = QString::fromLatin1(kExactTextMimeType);
    if (!data.hasFormat(format)) {
        return std::nullopt;
    }
    const QByteArray bytes = data.data(format);
    std::u16string text = LargeText(static_cast<std::size_t>(bytes.size()) / sizeof(char16_t));
    std::memcpy(text.data(), bytes.constData(), text.size() * sizeof(char16_t));
    return text;
}

} // namespace

QMimeData* NewBoxTextData(std::u16string_view exact)
{
    auto* data = new QMimeData;
    data->setText(ToQString(WithLfLineBreaks(exact)));
    data->setData(QString::fromLatin1(kExactTextMimeType),
                  QByteArray(reinterpret_cast<const char*>(exact.data()),
                             static_cast<qsizetype>(exact.size() * sizeof(char16_t))));
    return data;
}

std::optional<std::u16string> BoxTextOf(const QMimeData* data)
{
    if (data == nullptr) {
        return std::nullopt;
    }
    if (std::optional<std::u16string> exact = ExactTextOf(*data)) {
        return exact;
    }
    if (!data->hasText()) {
        return std::nullopt;
    }
    return WithCrLfLineBreaks(ViewOf(data->text()));
}
