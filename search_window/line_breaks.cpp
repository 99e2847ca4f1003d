#include "search_window/line_breaks.h"

namespace {

constexpr char16_t kParagraphBreak = u'\n'; // setPlainText starts a new block here
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

} // namespace

QString ToViewText(QStringView text, int linesPerBlock)
{
    QString view(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(view.data());
    const char16_t* in = text.utf16();
    const qsizetype length = text.size();
    int linesInBlock = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = in[i];
        if (unit != u'\r' && unit != u'\n') {
            *out++ = unit;
            continue;
        }
        if (unit == u'\r' && i + 1 < length && in[i + 1] == u'\n')
            ++i; // CR LF is one break
        if (++linesInBlock == linesPerBlock) {
            *out++ = kParagraphBreak;
            linesInBlock = 0;
        } else {
            *out++ = kLineSeparator;
        }
    }
    view.truncate(out - reinterpret_cast<char16_t*>(view.data()));
    return view;
}

QString FromViewText(QStringView rawText)
{
    qsizetype breaks = 0;
    for (const QChar unit : rawText) {
        if (unit == kParagraphSeparator || unit == kLineSeparator)
            ++breaks;
    }
    QString text(rawText.size() + breaks, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const QChar unit : rawText) {
        if (unit == kParagraphSeparator || unit == kLineSeparator) {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = unit.unicode();
        }
    }
    return text;
}
