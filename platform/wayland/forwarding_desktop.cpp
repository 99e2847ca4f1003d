/*
 * Implements ForwardingDesktop by passing every Desktop call, with its arguments unchanged, to the
 * inner desktop it owns and returning that desktop's answer. Window attaching goes instead to the
 * attacher given separately. Subclasses override single calls and reach the inner desktop through
 * Inner(). FunctionKeyName turns an unmodified F1 to F24 key into the name the key bindings use.
 */
#include "platform/wayland/forwarding_desktop.h"

#include <string>

// `inner_` owns the inner desktop for the forwarder's whole life, while `windows_` is only
// referred to, so the attacher must outlive this object, as it does when it belongs to `inner`.
ForwardingDesktop::ForwardingDesktop(std::unique_ptr<Desktop> inner, QtWindowAttacher& windows)
    : inner_(std::move(inner)), windows_(windows)
{
}

std::string FunctionKeyName(UINT modifiers, UINT virtualKey)
{
    // Win32 numbers F1 to F24 as one contiguous run of virtual keys, so F24 is 23 past F1.
    constexpr UINT kLastFunctionKey = VK_F1 + 23;  // F24
    // Any modifier at all, or a key outside that run, yields the empty name that callers take as
    // not a function key.
    if (modifiers != 0 || virtualKey < VK_F1 || virtualKey > kLastFunctionKey) {
        return {};
    }
    // The key's offset from F1 plus one is its number: VK_F7 is 6 past VK_F1, giving "F7".
    return "F" + std::to_string(virtualKey - VK_F1 + 1);
}

// Attaching a window goes to the attacher given at construction, not to the inner desktop.
HWND ForwardingDesktop::AttachWindow(QWidget& topLevel) { return windows_.AttachWindow(topLevel); }
HHOOK ForwardingDesktop::SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId)
{
    return inner_->SetWindowsHookExA(idHook, proc, module, threadId);
}
LRESULT ForwardingDesktop::CallNextHookEx(HHOOK hook, int nCode, WPARAM wParam, LPARAM lParam)
{
    return inner_->CallNextHookEx(hook, nCode, wParam, lParam);
}
BOOL ForwardingDesktop::UnhookWindowsHookEx(HHOOK hook) { return inner_->UnhookWindowsHookEx(hook); }
HINSTANCE ForwardingDesktop::GetModuleHandleA(const char* moduleName) { return inner_->GetModuleHandleA(moduleName); }
DWORD ForwardingDesktop::GetCurrentThreadId() { return inner_->GetCurrentThreadId(); }
SHORT ForwardingDesktop::GetAsyncKeyState(int virtualKey) { return inner_->GetAsyncKeyState(virtualKey); }
void ForwardingDesktop::keybd_event(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo)
{
    inner_->keybd_event(virtualKey, scanCode, flags, extraInfo);
}
UINT ForwardingDesktop::SendInput(UINT count, INPUT* inputs, int size) { return inner_->SendInput(count, inputs, size); }
bool ForwardingDesktop::IsKeyPhysicallyDown(int virtualKey) { return inner_->IsKeyPhysicallyDown(virtualKey); }
UINT ForwardingDesktop::MapVirtualKeyA(UINT code, UINT mapType) { return inner_->MapVirtualKeyA(code, mapType); }
UINT ForwardingDesktop::DpiAtPoint(POINT point) { return inner_->DpiAtPoint(point); }
void ForwardingDesktop::Sleep(DWORD milliseconds) { inner_->Sleep(milliseconds); }
BOOL ForwardingDesktop::RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    return inner_->RegisterHotKey(window, id, modifiers, virtualKey);
}
BOOL ForwardingDesktop::UnregisterHotKey(HWND window, int id) { return inner_->UnregisterHotKey(window, id); }
LONG_PTR ForwardingDesktop::GetWindowLongA(HWND window, int index) { return inner_->GetWindowLongA(window, index); }
LONG_PTR ForwardingDesktop::SetWindowLongA(HWND window, int index, LONG_PTR newValue)
{
    return inner_->SetWindowLongA(window, index, newValue);
}
LRESULT ForwardingDesktop::CallWindowProcA(WNDPROC previous, HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return inner_->CallWindowProcA(previous, window, msg, wParam, lParam);
}
BOOL ForwardingDesktop::ShowWindow(HWND window, int command) { return inner_->ShowWindow(window, command); }
BOOL ForwardingDesktop::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return inner_->SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}
BOOL ForwardingDesktop::PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return inner_->PostMessageA(window, msg, wParam, lParam);
}
BOOL ForwardingDesktop::PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return inner_->PostThreadMessageA(threadId, msg, wParam, lParam);
}
