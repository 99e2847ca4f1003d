#include "search_window/form1.h"

#include "search_window/hotkeys.h"
#include "search_window/search/search_bank.h"

Form1::Form1(Desktop& desktop, Clipboard& clipboard, Form1Controls& controls, SelectionWatch* selections)
    : desktop_(desktop), clipboard_(clipboard), controls_(controls), selections_(selections),
      bankFileReader_(controls)
{
}

Form1::~Form1()
{
    Form_Unload();
}

void Form1::Form_Load()
{
    const HWND window = controls_.WindowHandle();
    if (selections_ != nullptr) {
        BindSelectionWatchEvents();
    } else {
        Hooker = std::make_unique<::Hooker>(desktop_);
        BindHookerEvents();
        Hooker->CreateHook();
    }
    desktop_.SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Module1rejian::ReplaceWindowProcedure(desktop_, window);
    Module1rejian::RegisterHideAndShowHotkeys(desktop_, window);
    controls_.SetText5ManualDropMode(true);
    controls_.StopTimer1();
    BankPromptCleared = 0;
}

// The hotkeys and the window procedure go with the window itself.
void Form1::Form_Unload()
{
    search_.reset();
    if (selections_ != nullptr) {
        UnbindSelectionWatchEvents();
    }
    if (!Hooker) {
        return;
    }
    Hooker->RemoveHook();
    Hooker.reset();
}

// Any bank text counts, the box's initial prompt included; the keyword is
// taken as it is, even when empty.
void Form1::Command1_Click()
{
    const std::u16string_view bank = controls_.Text5();
    if (!bank.empty()) {
        SearchBank(controls_.Text1(), bank);
    }
}

void Form1::SearchBank(std::u16string_view keyword, std::u16string_view bank)
{
    search_ = std::make_unique<BankSearch>(keyword, bank);
    search_->CompareWith(controls_.Text4());
    changeCountAtSearchStart_ = controls_.TextChangeCount();
    searchForTick_ = false;
    RunSearchSlice();
}

void Form1::NoteTickSearch()
{
    if (search_) {
        searchForTick_ = true;
    } else {
        changeCountAfterTickSearch_ = controls_.TextChangeCount();
    }
}

void Form1::ContinueSearch()
{
    if (!search_) {
        return;
    }
    // The search reads the boxes' texts in place: once one of them has
    // changed, it starts again on the texts as they are now.
    if (controls_.TextChangeCount() != changeCountAtSearchStart_) {
        const bool forTick = searchForTick_;
        search_.reset();
        const std::u16string_view bank = controls_.Text5();
        if (bank.empty()) {
            return;
        }
        SearchBank(controls_.Text1(), bank);
        if (forTick) {
            NoteTickSearch();
        }
        return;
    }
    RunSearchSlice();
}

void Form1::RunSearchSlice()
{
    if (!search_->Continue(BankSearch::Clock::now() + searchSlice_)) {
        controls_.ScheduleSearchSlice();
        return;
    }
    // The box would keep a text it shows already as it is; the search has
    // found that out a slice at a time.
    if (!search_->ResultIsShown()) {
        SearchResult result = search_->TakeResult();
        controls_.SetText4(std::move(result.text), std::move(result.lines));
    }
    search_.reset();
    if (searchForTick_) {
        changeCountAfterTickSearch_ = controls_.TextChangeCount();
    }
}
