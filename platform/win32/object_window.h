// Windows whose messages go to a C++ object: the object is the creation
// parameter of CreateWindowExW and is kept in the window's GWLP_USERDATA, so
// that the procedure the class names finds it again for every message.
//
// The owner declares `friend struct ObjectWindow<Owner>;` and has
//   void AttachWindow(HWND window);  // the handle at WM_NCCREATE, null at WM_NCDESTROY
//   LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
// Messages before WM_NCCREATE and after WM_NCDESTROY reach DefWindowProcW.
#pragma once

#include <windows.h>

template <typename Owner>
struct ObjectWindow {
    static LRESULT CALLBACK Procedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_NCCREATE) {
            auto* owner = static_cast<Owner*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
            owner->AttachWindow(window);
        }
        auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (owner == nullptr) {
            return DefWindowProcW(window, msg, wParam, lParam);
        }
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            owner->AttachWindow(nullptr);
            return DefWindowProcW(window, msg, wParam, lParam);
        }
        return owner->HandleMessage(msg, wParam, lParam);
    }

    // A class of such windows; the caller adds what its windows need (icon,
    // cursor, background, class styles) before registering it.
    static WNDCLASSEXW Class(const wchar_t* name)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = name;
        return windowClass;
    }

    // Each window's creation registers its class: a second registration
    // fails harmlessly.
    static void Register(const WNDCLASSEXW& windowClass) { RegisterClassExW(&windowClass); }
};
