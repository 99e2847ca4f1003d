// The smear on a desktop where the selections are watched instead of the
// input (platform/selection_watch.h): a primary selection that has stopped
// changing for kSettleMs becomes the keyword and the bank is searched, as a
// polling tick does after a smear. Toolkits change the primary selection on
// every step of a drag or once at the release, so a quiet time is what marks
// the end of the gesture. A text copied to the clipboard becomes the keyword
// as well. Nothing is sent to the other application and neither selection is
// changed.
#include <string>

#include "search_window/form1.h"

namespace {

constexpr DWORD kSettleMs = 200;

bool HoldsLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

} // namespace

void Form1::BindSelectionWatchEvents()
{
    selections_->SelectionChanged = [this](WatchedSelection which, std::u16string_view text) {
        SelectionWatch_SelectionChanged(which, text);
    };
    selections_->SettleTimer_Timer = [this] { SettleTimer_Timer(); };
}

void Form1::UnbindSelectionWatchEvents()
{
    selections_->SelectionChanged = nullptr;
    selections_->SettleTimer_Timer = nullptr;
}

// An empty selection is the gap between two owners, or a deselection: it
// neither counts as a change nor ends the quiet time of the one before.
void Form1::SelectionWatch_SelectionChanged(WatchedSelection which, std::u16string_view text)
{
    if (text.empty()) {
        return;
    }
    if (which == WatchedSelection::Clipboard) {
        TakeKeyword(text);
        return;
    }
    SettlingSelection = text;
    selections_->StartSettleTimer(kSettleMs);
}

// The text the selection held when it last settled, offered again (an owner
// that claims its selection anew), is no new smear; a selection across lines
// is no smear either, as a drag that leaves its line is none on a desktop
// with an input hook.
void Form1::SettleTimer_Timer()
{
    if (SettlingSelection == SettledSelection) {
        return;
    }
    SettledSelection = SettlingSelection;
    if (!HoldsLineBreak(SettledSelection)) {
        TakeKeyword(SettledSelection);
    }
}

void Form1::TakeKeyword(std::u16string_view text)
{
    controls_.SetText1(std::u16string(text));
    const std::u16string_view bank = controls_.Text5();
    if (!bank.empty()) {
        SearchBank(controls_.Text1(), bank);
    }
}
