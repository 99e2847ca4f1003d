// The program's UTF-16 text and Qt's share one code unit representation, so
// a view of either is the other's without a copy.
#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

inline std::u16string_view ViewOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
