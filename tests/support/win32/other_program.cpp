// Another program on the Windows desktop, for the tests' scripts:
//   other_program hold-f8          registers F8 as its hotkey before QLookup can,
//                                  prints "ready", then "F8" for every press
//   other_program stubborn-window  shows a window of QLookup's class that
//                                  ignores WM_CLOSE, prints "ready"
//   other_program key-free F7|F8   exits 0 when nobody holds the key as a hotkey
//   other_program count-windows    prints how many QLookup windows there are
// Runs until it is killed. Exits with 1 when it cannot do its part, 2 on a
// bad command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win_types.h"
#include "search_window/win32/control_ids.h"

namespace {

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

UINT FunctionKey(const char* name)
{
    if (std::strcmp(name, "F7") == 0) return VK_F7;
    if (std::strcmp(name, "F8") == 0) return VK_F8;
    return 0;
}

int RunMessageLoop()
{
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_HOTKEY) {
            Say("F8");
        }
        DispatchMessageW(&msg);
    }
    return 0;
}

LRESULT CALLBACK StubbornProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

int ShowStubbornWindow()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &StubbornProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kForm1WindowClass;
    if (RegisterClassExW(&windowClass) == 0 ||
        CreateWindowExW(0, kForm1WindowClass, L"stubborn", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                        nullptr, windowClass.hInstance, nullptr) == nullptr) {
        return 1;
    }
    Say("ready");
    return RunMessageLoop();
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wcscmp(name, kForm1WindowClass) == 0) {
        ++*reinterpret_cast<int*>(count);
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc >= 2 ? argv[1] : "";
    if (command == "hold-f8") {
        if (!RegisterHotKey(nullptr, 1, 0, VK_F8)) {
            return 1;
        }
        Say("ready");
        return RunMessageLoop();
    }
    if (command == "stubborn-window") {
        return ShowStubbornWindow();
    }
    if (command == "key-free" && argc >= 3 && FunctionKey(argv[2]) != 0) {
        if (!RegisterHotKey(nullptr, 2, 0, FunctionKey(argv[2]))) {
            return 1;
        }
        UnregisterHotKey(nullptr, 2);
        return 0;
    }
    if (command == "count-windows") {
        int count = 0;
        EnumWindows(&CountWindow, reinterpret_cast<LPARAM>(&count));
        std::printf("%d\n", count);
        return 0;
    }
    return 2;
}
