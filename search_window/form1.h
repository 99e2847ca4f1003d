// Form1, the program's only window, as behaviour: its fields, its load and
// unload steps, the Search button, the smear copy, the bank box's focus and
// drop rules. Written once for every front end against Form1Controls; the
// front end owns the controls, lays them out and forwards their events here.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input_hook/hooker.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/selection_watch.h"
#include "search_window/bank_file_reader.h"
#include "search_window/form1_controls.h"
#include "search_window/search/search_bank.h"

class Form1 {
public:
    // The window watches the whole desktop through `desktop`, reads the
    // copied text through `clipboard` and shows everything in `controls`;
    // all three must outlive it. Where the desktop lets the selections be
    // watched (`selections`, which must outlive it too), a settled selection
    // is the smear and no input hook is set (selection_smear.cpp).
    Form1(Desktop& desktop, Clipboard& clipboard, Form1Controls& controls, SelectionWatch* selections = nullptr);
    // A window destroyed without being closed still takes its hooks down.
    ~Form1();

    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Runs once, after the controls exist and before the window is first shown.
    void Form_Load();
    // Runs when the window is closed, before the program ends; a second call
    // does nothing.
    void Form_Unload();

    // Events of the controls, forwarded by the front end.
    void Command1_Click();
    void Timer1_Timer();
    void Text5_GotFocus();
    // The drop's file list, first file first; empty when the drop carried no
    // local file (text, or remote addresses). A large file is read after the
    // call returns, its progress shown in Text5 until its text replaces the
    // box's; a later drop replaces a read still running.
    void Text5_OLEDragDrop(const std::vector<std::u16string>& fileList);
    // Whether reads of dropped files are still to come back, replaced ones
    // included.
    bool BankFileReadsPending() const { return bankFileReader_.Pending(); }

    // The next slice of a search that did not finish at once.
    void ContinueSearch();
    // A search that takes longer than this goes on in slices of about this
    // length, between which the window answers. Tests set 0: a slice then
    // searches one stretch of about a million units.
    static constexpr std::chrono::milliseconds kSearchSlice{50};
    void SetSearchSliceLength(std::chrono::milliseconds length) { searchSlice_ = length; }
    // A search goes on in slices and has not shown its result yet.
    bool SearchUnderWay() const { return search_ != nullptr; }

    // Fields, in this order.
    float DragStartX = 0.0f;         // screen pixels of the last mouse press anywhere
    float DragStartY = 0.0f;
    std::int16_t SmearDetected = 0;  // -1 true, 0 false
    std::u16string DroppedFilePath;
    std::int32_t BankPromptCleared = 0;  // 0 or 1
    // Where selections are watched: the primary selection's text while it
    // settles, and its text when it last settled.
    std::u16string SettlingSelection;
    std::u16string SettledSelection;

    // Every mouse and key action of the desktop; lives from load to unload.
    std::unique_ptr<::Hooker> Hooker;

private:
    // smear_copy.cpp
    void BindHookerEvents();
    void Hooker_MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y);
    void Hooker_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y);
    void Hooker_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y);
    void SendCopyKeystroke();
    // The clipboard's text, unless it is still what was there before the
    // Ctrl+C because the clipboard could not be emptied.
    std::u16string ReadCopiedText();

    // selection_smear.cpp
    void BindSelectionWatchEvents();
    void UnbindSelectionWatchEvents();
    void SelectionWatch_SelectionChanged(WatchedSelection which, std::u16string_view text);
    void SettleTimer_Timer();
    // Text becomes the keyword and the bank is searched with it.
    void TakeKeyword(std::u16string_view text);

    // Replaces the text of Text4 by the lines of `bank` that hold `keyword`:
    // at once, or, for a large bank, in slices between which the window
    // answers; Text4 changes once, when the search is done. A later search
    // replaces one under way; a change of any box's text restarts it on the
    // texts as they are then.
    void SearchBank(std::u16string_view keyword, std::u16string_view bank);
    // Runs a slice of the search under way, and shows its result when done.
    void RunSearchSlice();
    // The search just started counts as the tick's: once it is done, ticks
    // search again only after a text has changed.
    void NoteTickSearch();

    Desktop& desktop_;
    Clipboard& clipboard_;
    Form1Controls& controls_;
    SelectionWatch* selections_;  // null where the input is hooked
    // The DPI of the monitor of the last press over 96: the smear thresholds
    // are scaled by it.
    float smearScale_ = 1.0f;
    // Reads the files dropped on Text5.
    BankFileReader bankFileReader_;
    // The boxes' change count right after the last search of a tick.
    std::optional<std::uint64_t> changeCountAfterTickSearch_;

    // The search under way, the boxes' change count when it started, and
    // whether a tick asked for it.
    std::unique_ptr<BankSearch> search_;
    std::chrono::milliseconds searchSlice_{kSearchSlice};
    std::uint64_t changeCountAtSearchStart_ = 0;
    bool searchForTick_ = false;
    // The clipboard's change stamp when the emptying before the Ctrl+C
    // failed; none when it was emptied or something new has come since.
    std::optional<std::uint64_t> unemptiedClipboardStamp_;
};
