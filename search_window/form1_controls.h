// What the behaviour of Form1 needs of the window that shows it: the texts
// of the keyword box Text1, the results box Text4 and the bank box Text5,
// the polling timer Timer1, and the window's handle. Each front end's window
// implements it with its own controls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win_types.h"
#include "search_window/text/line_index.h"

class Form1Controls {
public:
    virtual ~Form1Controls() = default;

    // Texts are UTF-16 with CR LF line breaks, read back exactly as they were
    // set. A view stays valid until the box's text next changes.
    virtual std::u16string_view Text1() const = 0;
    // The text is taken over: a copied keyword may run to hundreds of MB.
    virtual void SetText1(std::u16string text) = 0;
    virtual std::u16string_view Text4() const = 0;
    virtual void SetText4(std::u16string text) = 0;
    // The same, with the text's lines noted by the search that wrote it.
    virtual void SetText4(std::u16string text, LineIndex lines)
    {
        static_cast<void>(lines);
        SetText4(std::move(text));
    }
    virtual std::u16string_view Text5() const = 0;
    virtual void SetText5(std::u16string text) = 0;
    // The same, with the text's lines found already (by a thread that read
    // the text), so that a box that indexes its lines need not find them
    // again on the GUI thread.
    virtual void SetText5(std::u16string text, LineIndex lines)
    {
        static_cast<void>(lines);
        SetText5(std::move(text));
    }
    // Empties Text5 for good when its prompt goes: undo does not bring the
    // prompt back. (A box whose program-set text is never undoable needs
    // nothing more than SetText5.)
    virtual void ClearText5Prompt() { SetText5(std::u16string()); }
    // Grows whenever the text of Text1, Text4 or Text5 changes, by the
    // program or by the user; never goes back.
    virtual std::uint64_t TextChangeCount() const = 0;
    // In manual drop mode a drop on Text5 inserts nothing by itself; the
    // window hands the dropped file list to Form1::Text5_OLEDragDrop.
    virtual void SetText5ManualDropMode(bool manual) = 0;

    // While a bank file dropped on Text5 is read: how far the reading has
    // come, in percent, drawn over the box without changing its text;
    // nothing drawn for none.
    virtual void ShowText5ReadProgress(std::optional<int> percent) = 0;

    // Runs `task` on the GUI thread after the events already waiting there;
    // callable from any thread. A task still waiting when the window goes is
    // dropped.
    virtual void PostToGuiThread(std::function<void()> task) = 0;

    // Timer1 calls Form1::Timer1_Timer every 100 ms while it runs.
    virtual void StartTimer1() = 0;
    virtual void StopTimer1() = 0;
    virtual bool Timer1Running() const = 0;

    // Calls Form1::ContinueSearch once, after the events waiting now (input,
    // painting) have been handled: a large search goes on in slices.
    virtual void ScheduleSearchSlice() = 0;

    // Lets the input that is already waiting be handled, for a timer tick
    // that must not overtake it (see Form1::Timer1_Timer).
    virtual void HandlePendingInput() = 0;

    // The window's handle for the desktop's window services.
    virtual HWND WindowHandle() const = 0;
};
