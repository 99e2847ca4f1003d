#include "platform/wayland/sway_desktop.h"

#include <unistd.h>

namespace {

// sway's name of an unmodified function key, or empty.
std::string SwayKeyName(UINT modifiers, UINT virtualKey)
{
    constexpr UINT kLastFunctionKey = VK_F1 + 23;  // F24
    if (modifiers != 0 || virtualKey < VK_F1 || virtualKey > kLastFunctionKey) {
        return {};
    }
    return "F" + std::to_string(virtualKey - VK_F1 + 1);
}

} // namespace

SwayDesktop::SwayDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows, std::unique_ptr<SwayIpc> sway)
    : windows_(windows), inner_(std::move(inner)), sway_(std::move(sway))
{
    // sway forgets a window's stickiness when it is hidden, and runs a rule
    // for a window only once: each showing is made floating and sticky anew.
    sway_->WindowShown = [this](long long containerId, long long processId) {
        if (keepAbove_ && processId == getpid()) {
            sway_->RunCommand("[con_id=" + std::to_string(containerId) + "] floating enable, sticky enable");
        }
    };
    sway_->BindingRan = [this](const std::string& command) {
        for (const BoundHotkey& hotkey : bound_) {
            if (command == "nop " + TagOf(hotkey.id)) {
                inner_->PostMessageA(hotkey.window, WM_HOTKEY, static_cast<WPARAM>(hotkey.id),
                                     static_cast<LPARAM>(hotkey.virtualKey) << 16);
            }
        }
    };
}

// A key the user had bound in sway's configuration stays unbound until
// sway reloads it.
SwayDesktop::~SwayDesktop()
{
    for (const BoundHotkey& hotkey : bound_) {
        sway_->RunCommand("unbindsym " + hotkey.key);
    }
}

// Names the binding for this process alone, so that a binding event of a
// second copy of the program is not taken for ours.
std::string SwayDesktop::TagOf(int id) const
{
    return "qlookup-hotkey-" + std::to_string(getpid()) + "-" + std::to_string(id);
}

BOOL SwayDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const BOOL grabbed = inner_->RegisterHotKey(window, id, modifiers, virtualKey);
    const std::string key = SwayKeyName(modifiers, virtualKey);
    if (key.empty() || !sway_->RunCommand("bindsym " + key + " nop " + TagOf(id))) {
        return grabbed;
    }
    bound_.push_back({window, id, virtualKey, key});
    return 1;
}

BOOL SwayDesktop::UnregisterHotKey(HWND window, int id)
{
    BOOL unregistered = inner_->UnregisterHotKey(window, id);
    const auto ours = [&](const BoundHotkey& hotkey) { return hotkey.window == window && hotkey.id == id; };
    for (const BoundHotkey& hotkey : bound_) {
        if (ours(hotkey)) {
            sway_->RunCommand("unbindsym " + hotkey.key);
            unregistered = 1;
        }
    }
    std::erase_if(bound_, ours);
    return unregistered;
}

BOOL SwayDesktop::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (insertAfter == HWND_TOPMOST && !keepAbove_) {
        // The window is not yet shown when its place is set.
        keepAbove_ = true;
        sway_->RunCommand("no_focus [pid=" + std::to_string(getpid()) + "]");
    }
    return inner_->SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}

HWND SwayDesktop::AttachWindow(QWidget& topLevel)
{
    return windows_.AttachWindow(topLevel);
}

// The rest is the X11 backend's.
HHOOK SwayDesktop::SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId)
{
    return inner_->SetWindowsHookExA(idHook, proc, module, threadId);
}
LRESULT SwayDesktop::CallNextHookEx(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam)
{
    return inner_->CallNextHookEx(hook, nCode, wParam, lParam);
}
BOOL SwayDesktop::UnhookWindowsHookEx(HHOOK hook) { return inner_->UnhookWindowsHookEx(hook); }
HINSTANCE SwayDesktop::GetModuleHandleA(const char* moduleName) { return inner_->GetModuleHandleA(moduleName); }
DWORD SwayDesktop::GetCurrentThreadId() { return inner_->GetCurrentThreadId(); }
SHORT SwayDesktop::GetAsyncKeyState(int virtualKey) { return inner_->GetAsyncKeyState(virtualKey); }
void SwayDesktop::keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo)
{
    inner_->keybd_event(virtualKey, scanCode, flags, extraInfo);
}
UINT SwayDesktop::SendInput(UINT count, INPUT* inputs, int size) { return inner_->SendInput(count, inputs, size); }
bool SwayDesktop::IsKeyPhysicallyDown(int virtualKey) { return inner_->IsKeyPhysicallyDown(virtualKey); }
UINT SwayDesktop::MapVirtualKeyA(UINT code, UINT mapType) { return inner_->MapVirtualKeyA(code, mapType); }
UINT SwayDesktop::DpiAtPoint(POINT point) { return inner_->DpiAtPoint(point); }
void SwayDesktop::Sleep(DWORD milliseconds) { inner_->Sleep(milliseconds); }
LONG_PTR SwayDesktop::GetWindowLongA(HWND window, int index) { return inner_->GetWindowLongA(window, index); }
LONG_PTR SwayDesktop::SetWindowLongA(HWND window, int index, LONG_PTR newValue)
{
    return inner_->SetWindowLongA(window, index, newValue);
}
LRESULT SwayDesktop::CallWindowProcA(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return inner_->CallWindowProcA(previous, window, msg, wParam, lParam);
}
BOOL SwayDesktop::ShowWindow(HWND window, int command) { return inner_->ShowWindow(window, command); }
BOOL SwayDesktop::PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return inner_->PostMessageA(window, msg, wParam, lParam);
}
BOOL SwayDesktop::PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return inner_->PostThreadMessageA(threadId, msg, wParam, lParam);
}
