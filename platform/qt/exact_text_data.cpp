#include "platform/qt/exact_text_data.h"

#include <QByteArray>
#include <QString>

#include <cstring>

#include "platform/shared/clipboard_line_breaks.h"
#include "platform/shared/large_text.h"
#include "platform/qt/process_data_mark.h"
#include "platform/qt/qt_backend.h"

ExactTextData::ExactTextData(std::u16string_view exact)
{
    const std::u16string lf = WithLfLineBreaks(exact);
    setText(QString(reinterpret_cast<const QChar*>(lf.data()), static_cast<qsizetype>(lf.size())));
    setData(QString::fromLatin1(kExactTextMimeType),
            QByteArray(reinterpret_cast<const char*>(exact.data()), static_cast<qsizetype>(exact.size() * sizeof(char16_t))));
    // Only its name matters; some toolkits drop a format with no data.
    setData(QString::fromStdString(ThisProcessMimeType()), QByteArrayLiteral("1"));
}

std::optional<std::u16string> ExactTextData::ExactTextOf(const QMimeData* data)
{
    const QString format = QString::fromLatin1(kExactTextMimeType);
    if (dynamic_cast<const ExactTextData*>(data) == nullptr || !data->hasFormat(format)) {
        return std::nullopt;
    }
    const QByteArray bytes = data->data(format);
    if (bytes.size() % static_cast<qsizetype>(sizeof(char16_t)) != 0) {
        return std::nullopt;
    }
    std::u16string text = LargeText(static_cast<std::size_t>(bytes.size()) / sizeof(char16_t));
    std::memcpy(text.data(), bytes.constData(), text.size() * sizeof(char16_t));
    return text;
}
