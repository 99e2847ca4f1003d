// Reads and sets the boxes of a running QLookup window from outside, for the
// end-to-end tests' scripts; texts are UTF-8 on the way in and out.
//   qlookup_probe get Text1|Text4|Text5     prints the box's text
//   qlookup_probe set Text1|Text4|Text5 FILE sets the box's text to FILE's
//   qlookup_probe rect Text5                prints the box's screen rectangle
//   qlookup_probe close                     closes the window
//   qlookup_probe offer-exact               puts "plain" on the clipboard, and
//                                           "lie" in QLookup's own exact-text
//                                           format, as another program could;
//                                           says "ready" and stays 60 s
// Exits with 1 when there is no QLookup window, 2 on a bad command line,
// each with a word on stderr.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/clipboard_blocks.h"
#include "platform/win_types.h"
#include "search_window/win32/control_ids.h"

namespace {

int ControlId(const char* name)
{
    if (std::strcmp(name, "Text1") == 0) return kText1Id;
    if (std::strcmp(name, "Text4") == 0) return kText4Id;
    if (std::strcmp(name, "Text5") == 0) return kText5Id;
    return 0;
}

std::wstring FromUtf8(const std::string& bytes)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

void WriteUtf8(const std::wstring& text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                        nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring TextOf(HWND control)
{
    const auto length = static_cast<int>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(control, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

int Refuse(int status, const char* why)
{
    std::fprintf(stderr, "qlookup_probe: %s\n", why);
    return status;
}

// Owns the clipboard from a window of this process while it runs.
int OfferExactText()
{
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (owner == nullptr || !OpenClipboard(owner)) {
        return Refuse(1, "no clipboard");
    }
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(u"plain"));
    SetClipboardData(ExactTextFormat(), ExactTextBlock(u"lie"));
    CloseClipboard();
    std::printf("ready\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + 60000;
    MSG msg;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Refuse(2, "no command");
    }
    if (std::strcmp(argv[1], "offer-exact") == 0) {
        return OfferExactText();
    }
    const HWND window = FindWindowW(kForm1WindowClass, nullptr);
    if (window == nullptr) {
        return Refuse(1, "no QLookup window");
    }
    const std::string command = argv[1];
    if (command == "close") {
        return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    const HWND control = argc >= 3 ? GetDlgItem(window, ControlId(argv[2])) : nullptr;
    if (control == nullptr) {
        return Refuse(2, "no such box");
    }
    if (command == "get") {
        WriteUtf8(TextOf(control));
        return 0;
    }
    if (command == "set" && argc >= 4) {
        std::ifstream file(argv[3], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::wstring text = FromUtf8(bytes);
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return 0;
    }
    if (command == "rect") {
        RECT place{};
        GetWindowRect(control, &place);
        std::printf("%ld %ld %ld %ld\n", place.left, place.top, place.right, place.bottom);
        return 0;
    }
    return Refuse(2, "unknown command");
}
