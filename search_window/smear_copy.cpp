// Smear copy: a sideways drag with the left button anywhere on the desktop
// copies the selection (Ctrl+C to the focused window) and Timer1 then moves
// the copied text into the keyword box and searches the bank with it, every
// tick, until the next mouse press.
#include <cmath>
#include <string>

#include "search_window/ctrl_c_alone.h"
#include "search_window/form1.h"

namespace {

// A drag counts as a smear from this far sideways...
constexpr float kSmearMinimumSideways = 14.0f;
// ...while staying this close to the height of the press (inclusive). Both
// are pixels at 96 DPI, scaled to the DPI of the monitor of the press, so
// that the gesture is the same size to the eye at any scaling.
constexpr float kSmearMaximumDrift = 3.0f;
constexpr float kThresholdDpi = 96.0f;
constexpr int16_t kLeftButtonAlone = 1;
constexpr DWORD kCopyPauseMs = 100;

} // namespace

void Form1::BindHookerEvents()
{
    Hooker->MouseDown = [this](int16_t& Button, int16_t& Shift, float& x, float& y) {
        Hooker_MouseDown(Button, Shift, x, y);
    };
    Hooker->MouseMove = [this](int16_t& Button, int16_t& Shift, float& x, float& y) {
        Hooker_MouseMove(Button, Shift, x, y);
    };
    Hooker->MouseUp = [this](int16_t& Button, int16_t& Shift, float& x, float& y) {
        Hooker_MouseUp(Button, Shift, x, y);
    };
}

void Form1::Hooker_MouseDown(int16_t& /*Button*/, int16_t& /*Shift*/, float& x, float& y)
{
    DragStartX = x;
    DragStartY = y;
    const UINT dpi = desktop_.DpiAtPoint(POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
    smearScale_ = dpi == 0 ? 1.0f : static_cast<float>(dpi) / kThresholdDpi;
    SmearDetected = 0;
    controls_.StopTimer1();
}

void Form1::Hooker_MouseMove(int16_t& Button, int16_t& /*Shift*/, float& x, float& y)
{
    if (Button == kLeftButtonAlone && std::fabs(x - DragStartX) >= kSmearMinimumSideways * smearScale_ &&
        std::fabs(y - DragStartY) <= kSmearMaximumDrift * smearScale_) {
        SmearDetected = -1;
    }
}

void Form1::Hooker_MouseUp(int16_t& /*Button*/, int16_t& /*Shift*/, float& /*x*/, float& /*y*/)
{
    if (SmearDetected != 0) {
        controls_.StartTimer1();
        SendCopyKeystroke();
    }
}

void Form1::SendCopyKeystroke()
{
    // A clipboard that another program kept open still holds the old text;
    // until something new arrives, the ticks must not take it for the copy.
    if (clipboard_.Clear()) {
        unemptiedClipboardStamp_.reset();
    } else {
        unemptiedClipboardStamp_ = clipboard_.ChangeStamp();
    }
    desktop_.Sleep(kCopyPauseMs);
    // C goes up right after it went down, all in one go: a Ctrl held down for
    // a while would turn the keys the user types meanwhile into shortcuts.
    SendCtrlCAlone(desktop_);
}

void Form1::Timer1_Timer()
{
    // WORKAROUND: the polling was designed for a desktop where a timer tick
    // waits until all pending input has been handled. Some toolkits tick as
    // soon as the tick is due, so the first tick could overtake the Ctrl+C
    // just sent to our own window and rewrite the results box, losing the
    // selection before it is copied. Pending input goes first; a press among
    // it ends the polling, and then this tick does not happen either.
    controls_.HandlePendingInput();
    if (!controls_.Timer1Running()) {
        return;
    }
    std::u16string copied = ReadCopiedText();
    if (!copied.empty()) {
        controls_.SetText1(std::move(copied));
        desktop_.Sleep(kCopyPauseMs);
        clipboard_.Clear();
    }
    const std::u16string_view bank = controls_.Text5();
    if (bank.empty()) {
        return;
    }
    // With keyword, bank and results as the last tick's search left them, a
    // search would write the same text again: nothing the user sees would
    // change, and a large bank would keep the window busy every tick.
    if (changeCountAfterTickSearch_ == controls_.TextChangeCount()) {
        return;
    }
    // A search of these very texts is under way: its end counts as this
    // tick's search.
    if (search_ && changeCountAtSearchStart_ == controls_.TextChangeCount()) {
        searchForTick_ = true;
        return;
    }
    SearchBank(controls_.Text1(), bank);
    NoteTickSearch();
}

std::u16string Form1::ReadCopiedText()
{
    if (unemptiedClipboardStamp_) {
        if (clipboard_.ChangeStamp() == *unemptiedClipboardStamp_) {
            return {};
        }
        unemptiedClipboardStamp_.reset();
    }
    return clipboard_.ReadText();
}
