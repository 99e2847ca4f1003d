#include "tests/support/fake_desktop.h"

#include <algorithm>

LRESULT FakeDesktop::CallHook(int idHook, int nCode, WPARAM wParam, LPARAM lParam)
{
    for (auto hook = installed.rbegin(); hook != installed.rend(); ++hook) {
        if (hook->idHook == idHook) {
            const HOOKPROC proc = hook->proc;
            return proc(nCode, wParam, lParam);
        }
    }
    return 0;
}

LRESULT FakeDesktop::DeliverRecord(EVENTMSG& record)
{
    return CallHook(WH_JOURNALRECORD, HC_ACTION, 0, reinterpret_cast<LPARAM>(&record));
}

LRESULT FakeDesktop::DeliverMessage(MSG& msg, WPARAM removeFlag)
{
    return CallHook(WH_GETMESSAGE, HC_ACTION, removeFlag, reinterpret_cast<LPARAM>(&msg));
}

void FakeDesktop::CancelJournalHook()
{
    std::erase_if(installed, [](const Hook& hook) { return hook.idHook == WH_JOURNALRECORD; });
    posted.push_back(Posted{0, guiThreadId, WM_CANCELJOURNAL, 0, 0});
}

LRESULT FakeDesktop::SendToWindow(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto found = windows.find(window);
    if (found == windows.end() || found->second.procedure == nullptr) {
        return 0;
    }
    return found->second.procedure(window, msg, wParam, lParam);
}

HHOOK FakeDesktop::InstalledHook(int idHook) const
{
    for (auto hook = installed.rbegin(); hook != installed.rend(); ++hook) {
        if (hook->idHook == idHook) {
            return hook->handle;
        }
    }
    return 0;
}

LRESULT FakeDesktop::DefaultWindowProcedure(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

HHOOK FakeDesktop::SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId)
{
    Hook hook{refuseHooks ? 0 : ++lastHook_, idHook, proc, module, threadId};
    installs.push_back(hook);
    if (hook.handle != 0) {
        installed.push_back(hook);
    }
    return hook.handle;
}

LRESULT FakeDesktop::CallNextHookEx(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam)
{
    nextHookCalls.push_back(NextHookCall{hook, nCode, wParam, lParam});
    return nextHookResult;
}

BOOL FakeDesktop::UnhookWindowsHookEx(HHOOK hook)
{
    unhooks.push_back(hook);
    const auto erased = std::erase_if(installed, [hook](const Hook& entry) { return entry.handle == hook; });
    return erased > 0 ? 1 : 0;
}

HINSTANCE FakeDesktop::GetModuleHandleA(const char*)
{
    return Module();
}

DWORD FakeDesktop::GetCurrentThreadId()
{
    return guiThreadId;
}

SHORT FakeDesktop::GetAsyncKeyState(int virtualKey)
{
    keyStateQueries.push_back(virtualKey);
    return keysDown.count(virtualKey) != 0 ? static_cast<SHORT>(0x8000) : 0;
}

void FakeDesktop::keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo)
{
    keyEvents.push_back(KeyEvent{virtualKey, scanCode, flags, extraInfo});
}

UINT FakeDesktop::MapVirtualKeyA(UINT code, UINT mapType)
{
    const auto found = scanCodes.find(code);
    return mapType == MAPVK_VK_TO_VSC && found != scanCodes.end() ? found->second : 0;
}

void FakeDesktop::Sleep(DWORD milliseconds)
{
    sleeps.push_back(milliseconds);
}

HWND FakeDesktop::AttachWindow(QWidget& topLevel)
{
    for (const auto& [handle, window] : windows) {
        if (window.widget == &topLevel) {
            return handle;
        }
    }
    lastWindow_ += 0x10;
    windows[lastWindow_] = Window{&topLevel, &FakeDesktop::DefaultWindowProcedure};
    return lastWindow_;
}

BOOL FakeDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const bool idTaken = std::any_of(hotkeys.begin(), hotkeys.end(), [&](const Hotkey& hotkey) {
        return hotkey.result != 0 && hotkey.window == window && hotkey.id == id;
    });
    const BOOL result = windows.count(window) != 0 && !idTaken && keysHeldElsewhere.count(virtualKey) == 0;
    hotkeys.push_back(Hotkey{window, id, modifiers, virtualKey, result});
    return result;
}

LONG_PTR FakeDesktop::GetWindowLongA(HWND window, int index)
{
    const auto found = windows.find(window);
    if (index != GWL_WNDPROC || found == windows.end()) {
        return 0;
    }
    return reinterpret_cast<LONG_PTR>(found->second.procedure);
}

LONG_PTR FakeDesktop::SetWindowLongA(HWND window, int index, LONG_PTR newValue)
{
    const auto found = windows.find(window);
    if (index != GWL_WNDPROC || found == windows.end()) {
        return 0;
    }
    const WNDPROC previous = found->second.procedure;
    found->second.procedure = reinterpret_cast<WNDPROC>(newValue);
    return reinterpret_cast<LONG_PTR>(previous);
}

LRESULT FakeDesktop::CallWindowProcA(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return previous == nullptr ? 0 : previous(window, msg, wParam, lParam);
}

BOOL FakeDesktop::ShowWindow(HWND window, int command)
{
    const auto found = windows.find(window);
    if (found == windows.end()) {
        return 0;
    }
    Window& state = found->second;
    const BOOL wasVisible = state.visible ? 1 : 0;
    state.showCommands.push_back(command);
    state.visible = command != SW_HIDE;
    return wasVisible;
}

BOOL FakeDesktop::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    placements.push_back(Placement{window, insertAfter, x, y, cx, cy, flags});
    const auto found = windows.find(window);
    if (found == windows.end()) {
        return 0;
    }
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        found->second.topmost = insertAfter == HWND_TOPMOST;
    }
    return 1;
}

BOOL FakeDesktop::PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (window != 0 && windows.count(window) == 0) {
        return 0;
    }
    posted.push_back(Posted{window, guiThreadId, msg, wParam, lParam});
    return 1;
}

BOOL FakeDesktop::PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    posted.push_back(Posted{0, threadId, msg, wParam, lParam});
    return 1;
}
