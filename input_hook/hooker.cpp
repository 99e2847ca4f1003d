#include "input_hook/hooker.h"

#include "input_hook/hook_procs.h"

using namespace mHook;

Hooker::Hooker(Desktop& desktop) : desktop_(desktop)
{
    HookerPtr = this;
    HookDesktop = &desktop;
}

Hooker::~Hooker()
{
    if (hJournalHook != 0 || hGetMessageHook != 0) {
        RemoveHook();
    }
    // A record forwarded after this would reach freed memory; a later Hooker
    // has already taken the address over and keeps it.
    if (HookerPtr == this) {
        HookerPtr = nullptr;
        HookDesktop = nullptr;
    }
}

void Hooker::CreateHook()
{
    const HINSTANCE module = desktop_.GetModuleHandleA(nullptr);
    if (hJournalHook == 0) {
        hJournalHook = desktop_.SetWindowsHookExA(WH_JOURNALRECORD, &JournalRecordProc, module, 0);
    }
    if (hGetMessageHook == 0) {
        hGetMessageHook = desktop_.SetWindowsHookExA(WH_GETMESSAGE, &GetMessageProc, module,
                                                     desktop_.GetCurrentThreadId());
    }
}

void Hooker::RemoveHook()
{
    desktop_.UnhookWindowsHookEx(hGetMessageHook);
    hGetMessageHook = 0;
    desktop_.UnhookWindowsHookEx(hJournalHook);
    hJournalHook = 0;
}

bool Hooker::HookState() const
{
    return hGetMessageHook != 0;
}

void Hooker::DispatchRecord(LPARAM arg)
{
    if (arg == WM_CANCELJOURNAL) {
        // The desktop removed the journal hook when it cancelled it: its
        // handle is stale and must not be unhooked.
        hJournalHook = 0;
        CreateHook();
        return;
    }
    if (arg == 0) {
        return;
    }
    void* const address = reinterpret_cast<void*>(arg);
    RtlMoveMemory(&CurrentRecord, address, sizeof CurrentRecord);
    TranslateRecord(CurrentRecord);
    switch (CurrentRecord.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        RtlMoveMemory(address, &CurrentRecord, sizeof CurrentRecord);
        break;
    default:
        break;
    }
}

void Hooker::TranslateRecord(EVENTMSG& record)
{
    const UINT message = record.message;
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: {
        int16_t KeyCode = static_cast<int16_t>(record.paramL & 0xFF);
        if (message == WM_KEYDOWN || message == WM_KEYUP) {
            int16_t Shift = ShiftMask();
            const KeyEvent& event = message == WM_KEYDOWN ? KeyDown : KeyUp;
            if (event) {
                event(KeyCode, Shift);
            }
        } else if (KeyCode != VK_MENU) {
            const SysKeyEvent& event = message == WM_SYSKEYDOWN ? SysKeyDown : SysKeyUp;
            if (event) {
                event(KeyCode);
            }
        }
        // The handlers' key code replaces the record's; the scan code and
        // every other bit of paramL stay.
        record.paramL = (record.paramL & ~UINT{0xFF}) | (static_cast<UINT>(KeyCode) & 0xFF);
        break;
    }
    case WM_MOUSEMOVE:
        RaiseMouseEvent(MouseMove, ButtonMask(), record);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        RaiseMouseEvent(MouseDown, ButtonFromMessage(message, WM_LBUTTONDOWN), record);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        RaiseMouseEvent(MouseUp, ButtonFromMessage(message, WM_LBUTTONUP), record);
        break;
    default:
        break;
    }
}

int16_t Hooker::ButtonFromMessage(UINT message, UINT leftButtonMessage)
{
    // Left, right and middle messages are three apart.
    switch (message - leftButtonMessage) {
    case 0:
        return 1;
    case 3:
        return 2;
    default:
        return 4;
    }
}

void Hooker::RaiseMouseEvent(const MouseEvent& event, int16_t button, const EVENTMSG& record)
{
    int16_t Button = button;
    int16_t Shift = ShiftMask();
    float x = static_cast<float>(static_cast<int32_t>(record.paramL));
    float y = static_cast<float>(static_cast<int32_t>(record.paramH));
    if (event) {
        event(Button, Shift, x, y);
    }
}

int16_t Hooker::ShiftMask()
{
    return KeyMask(VK_SHIFT, VK_CONTROL, VK_MENU);
}

int16_t Hooker::ButtonMask()
{
    return KeyMask(VK_LBUTTON, VK_RBUTTON, VK_MBUTTON);
}

int16_t Hooker::KeyMask(int keyFor1, int keyFor2, int keyFor4)
{
    // Asked in this order; any non-zero answer counts as down.
    int16_t mask = 0;
    if (desktop_.GetAsyncKeyState(keyFor1) != 0) {
        mask += 1;
    }
    if (desktop_.GetAsyncKeyState(keyFor2) != 0) {
        mask += 2;
    }
    if (desktop_.GetAsyncKeyState(keyFor4) != 0) {
        mask += 4;
    }
    return mask;
}
