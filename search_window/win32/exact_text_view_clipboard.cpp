// The exact text view and the clipboard. The text goes out as it is, CR LF
// and all, since CR LF is the clipboard's own line break on Windows; a paste
// comes in as the clipboard holds it.
#include <algorithm>
#include <chrono>

#include "platform/win32/clipboard_blocks.h"
#include "platform/win32/clipboard_opening.h"
#include "search_window/win32/exact_text_view.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a copy waits for a clipboard that another program holds open.
constexpr std::chrono::milliseconds kCopyPatience{500};
// How long a paste waits for a clipboard held open, before it gives up.
constexpr std::chrono::milliseconds kPasteOpenPatience{2000};
// How long Ctrl+V itself waits for the text: a paste from an ordinary owner
// is in before the key is answered.
constexpr std::chrono::milliseconds kPasteWaitOnKey{50};
constexpr UINT kPastePollMs = 15;

} // namespace

// As CF_UNICODETEXT for every program, and exactly, NULs included, for the
// program's own boxes.
void ExactTextView::Copy()
{
    if (!HasSelection()) {
        return;
    }
    const std::u16string_view selected =
        Text().substr(control_.SelectionStart(), control_.SelectionEnd() - control_.SelectionStart());
    const ClipboardOpening clipboard(Clock::now() + kCopyPatience, window_);
    if (!clipboard.IsOpen() || !EmptyClipboard()) {
        return;
    }
    const std::pair<UINT, HGLOBAL> blocks[] = {{CF_UNICODETEXT, UnicodeTextBlock(selected)},
                                               {ExactTextFormat(), ExactTextBlock(selected)}};
    for (const auto& [format, block] : blocks) {
        if (block != nullptr && SetClipboardData(format, block) == nullptr) {
            GlobalFree(block);
        }
    }
}

void ExactTextView::Cut()
{
    if (!IsEditable() || !HasSelection()) {
        return;
    }
    Copy();
    Changed(control_.DeleteSelection());
}

// A second Ctrl+V while the first one's text is still coming moves where it
// goes; the errand already out brings it.
void ExactTextView::Paste()
{
    if (!IsEditable()) {
        return;
    }
    const std::size_t start = control_.SelectionStart();
    const std::size_t length = control_.SelectionEnd() - start;
    if (pendingPaste_) {
        pendingPaste_->start = start;
        pendingPaste_->length = length;
        pendingPaste_->changeCount = changeCount_;
        return;
    }
    pendingPaste_.emplace(PendingPaste{
        ClipboardErrand(ClipboardErrand::Work::ReadText, Clock::now() + kPasteOpenPatience), start, length,
        changeCount_});
    if (pendingPaste_->errand.WaitUntil(Clock::now() + kPasteWaitOnKey)) {
        OnPasteTimer();
        return;
    }
    SetTimer(window_, kPasteTimerId, kPastePollMs, nullptr);
}

void ExactTextView::OnPasteTimer()
{
    if (!pendingPaste_ || !pendingPaste_->errand.WaitUntil(Clock::now())) {
        return;
    }
    KillTimer(window_, kPasteTimerId);
    PendingPaste paste = std::move(*pendingPaste_);
    pendingPaste_.reset();
    ClipboardErrand::Result result = paste.errand.TakeResult();
    // A box changed since Ctrl+V has no place for the text any more.
    if (!result.done || result.text.empty() || paste.changeCount != changeCount_) {
        return;
    }
    control_.EndTypingRun();
    Changed(control_.Replace(paste.start, paste.length, std::move(result.text)));
}
