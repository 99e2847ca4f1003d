/*
 * Reads and makes the boxes' clipboard data: exact text from this process is preferred, other text
 * gets CR LF breaks, and a toolkit paste source reads the clipboard at once.
 */
#include "search_window/qt/box_clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

#include "platform/shared/clipboard_line_breaks.h"
#include "platform/qt/exact_text_data.h"
#include "search_window/qt/qt_text.h"

namespace {

class ToolkitClipboardSource final : public BoxPasteSource {
public:
    void RequestPasteText(QClipboard::Mode mode, QObject* /*context*/,
                          std::function<void(std::u16string)> done) override
    {
        std::optional<std::u16string> text = BoxTextOf(QGuiApplication::clipboard()->mimeData(mode));
        // An empty or textless clipboard never calls `done`, so the paste does nothing.
        if (text && !text->empty()) {
            done(std::move(*text));
        }
    }

    void RequestOffersText(QObject* /*context*/, std::function<void(bool)> answer) override
    {
        answer(OffersBoxText(QGuiApplication::clipboard()->mimeData()));
    }
};

} // namespace

QMimeData* NewBoxTextData(std::u16string_view exact)
{
    return new ExactTextData(exact);
}

std::optional<std::u16string> BoxTextOf(const QMimeData* data)
{
    if (data == nullptr) {
        return std::nullopt;
    }
    // Exact text wins even when plain text is also present, keeping lone CRs and LFs as copied.
    if (std::optional<std::u16string> exact = ExactTextData::ExactTextOf(data)) {
        return exact;
    }
    if (!data->hasText()) {
        return std::nullopt;
    }
    return WithCrLfLineBreaks(ViewOf(data->text()));
}

bool OffersBoxText(const QMimeData* data)
{
    return data != nullptr && data->hasText();
}

BoxPasteSource& ToolkitPasteSource()
{
    // One function-local instance, built on first use and shared by every caller.
    static ToolkitClipboardSource source;
    return source;
}
