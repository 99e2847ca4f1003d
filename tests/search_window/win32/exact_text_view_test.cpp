// The results box, a view of the program's own, in the search window with
// real windows: its text goes to another program exactly, through
// WM_GETTEXT and WM_SETTEXT; it shows what the search takes as lines; the
// user selects with the mouse and the keys and copies to the Windows
// clipboard exactly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/clipboard_blocks.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/win32/form1_window.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/win32/control_text.h"
#include "tests/support/win32/message_pump.h"
#include "tests/support/win32/synthesized_input.h"
#include "tests/support/win32/temporary_folder.h"

using namespace std::string_literals;

namespace {

const std::u16string kRule(64, u'-');

std::u16string FromUtf8(const std::string& bytes)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string text(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                        reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

std::string ToUtf8(std::u16string_view text)
{
    const auto* units = reinterpret_cast<const wchar_t*>(text.data());
    const int length = WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(text.size()), nullptr, 0, nullptr,
                                           nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

// Starts the probe, another program that reads or sets the window's boxes
// with WM_GETTEXT and WM_SETTEXT, with `arguments`; `output` is the read end
// of a pipe that takes what it prints. False when it did not start.
bool StartProbe(const std::wstring& arguments, PROCESS_INFORMATION& process, HANDLE& output)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE writeEnd = nullptr;
    CreatePipe(&output, &writeEnd, &inherited, 0);
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = writeEnd;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring commandLine = L"\"" QLOOKUP_PROBE_PATH L"\" " + arguments;
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &start, &process);
    CloseHandle(writeEnd);
    return started != FALSE;
}

// Runs the probe while this thread answers the messages it sends; what it
// printed, as UTF-16.
std::u16string RunProbe(const std::wstring& arguments)
{
    PROCESS_INFORMATION process{};
    HANDLE readEnd = nullptr;
    const bool started = StartProbe(arguments, process, readEnd);
    std::string output;
    if (started) {
        // The pipe is read as the probe writes, so a long text never blocks it.
        const auto drain = [&] {
            DWORD available = 0;
            while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
                std::string chunk(available, '\0');
                DWORD read = 0;
                ReadFile(readEnd, chunk.data(), available, &read, nullptr);
                output.append(chunk, 0, read);
            }
        };
        EXPECT_TRUE(PumpMessagesUntil([&] {
            drain();
            return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
        }));
        drain();
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    EXPECT_TRUE(started) << "the probe did not start";
    return FromUtf8(output);
}

// CF_UNICODETEXT as the clipboard holds it, NULs inside included.
std::u16string WindowsClipboardText()
{
    std::u16string text;
    if (!OpenClipboard(nullptr)) {
        return text;
    }
    const HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (block != nullptr) {
        const auto* units = static_cast<const char16_t*>(GlobalLock(block));
        text.assign(units, GlobalSize(block) / sizeof(char16_t));
        GlobalUnlock(block);
        while (!text.empty() && text.back() == u'\0') {
            text.pop_back();
        }
    }
    CloseClipboard();
    return text;
}

void EmptyWindowsClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

std::pair<DWORD, DWORD> Selection(HWND box)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

class ExactTextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWindow(form.Handle(), SW_SHOW);
        SetForegroundWindow(form.Handle());
        ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == form.Handle(); }));
    }

    // The results box, or the box a test chose.
    HWND Box() const { return chosenBox != nullptr ? chosenBox : form.Text4.Handle(); }

    int RowHeight() const
    {
        const HDC context = GetDC(Box());
        const HGDIOBJ previous = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(Box(), WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(context, &metrics);
        SelectObject(context, previous);
        ReleaseDC(Box(), context);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }

    // The middle of the box's row `row` at `x` pixels from its left, on the
    // screen.
    POINT OnRow(int row, int x) const
    {
        POINT point{x, row * RowHeight() + RowHeight() / 2};
        ClientToScreen(Box(), &point);
        return point;
    }

    // A single click: one on the spot of the last click (of an earlier test
    // too) waits out the double-click time, which would otherwise pair them.
    void Click(POINT point)
    {
        static POINT lastPoint{-1000, -1000};
        static ULONGLONG lastTime = 0;
        const bool sameSpot = std::abs(point.x - lastPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                              std::abs(point.y - lastPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
        if (sameSpot) {
            const ULONGLONG apart = lastTime + GetDoubleClickTime() + 50;
            PumpMessagesUntil([&] { return GetTickCount64() > apart; });
        }
        SendPointerTo(point.x, point.y);
        SendButton(VK_LBUTTON, true);
        SendButton(VK_LBUTTON, false);
        lastPoint = point;
        lastTime = GetTickCount64();
    }

    // Keys held with `modifier` (0 for none), handled once they are.
    void Keys(BYTE modifier, const std::vector<BYTE>& keys)
    {
        if (modifier != 0) {
            SendKey(modifier, true);
        }
        for (const BYTE key : keys) {
            TypeKey(key);
        }
        if (modifier != 0) {
            SendKey(modifier, false);
        }
        // A marker after the keys: once it has come in, so have they.
        constexpr UINT kMarker = WM_APP + 77;
        bool marked = false;
        PostMessageW(Box(), kMarker, 0, 0);
        PumpMessagesUntil([&] {
            MSG msg{};
            if (PeekMessageW(&msg, Box(), kMarker, kMarker, PM_REMOVE)) {
                marked = true;
            }
            return marked;
        });
        PumpMessagesUntil([] {
            MSG msg{};
            return !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        });
    }

    Win32Desktop desktop;
    FakeClipboard clipboard;
    Form1Window form{desktop, clipboard};
    HWND chosenBox = nullptr;
};

// What the context menu that opens next shows: each item's words and
// whether it can be chosen (a separator as an empty text). A thread of its
// own reads the menu, since the menu's loop holds the box's thread, then
// presses `accessKey` to choose an item (Escape for none).
class MenuReader {
public:
    explicit MenuReader(BYTE accessKey)
        : thread_([this, accessKey] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
              HWND menu = nullptr;
              while (menu == nullptr && std::chrono::steady_clock::now() < deadline) {
                  menu = FindWindowW(L"#32768", nullptr);
                  if (menu == nullptr || !IsWindowVisible(menu)) {
                      menu = nullptr;
                      Sleep(10);
                  }
              }
              if (menu == nullptr) {
                  return;
              }
              const auto items = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
              for (int index = 0; index < GetMenuItemCount(items); ++index) {
                  wchar_t words[64] = {};
                  GetMenuStringW(items, static_cast<UINT>(index), words, 64, MF_BYPOSITION);
                  const UINT state = GetMenuState(items, static_cast<UINT>(index), MF_BYPOSITION);
                  seen.emplace_back(words, (state & (MF_GRAYED | MF_DISABLED)) == 0);
              }
              TypeKey(accessKey);
              done = true;
          })
    {
    }
    ~MenuReader() { thread_.join(); }

    std::vector<std::pair<std::wstring, bool>> seen;
    std::atomic<bool> done{false};

private:
    std::thread thread_;
};

void PutOnWindowsClipboard(std::u16string_view text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, UnicodeTextBlock(text));
    CloseClipboard();
}

// The probe offering "plain" as text and "lie" in the program's own format,
// running until the returned process is ended.
PROCESS_INFORMATION StartForeignExactTextOwner()
{
    PROCESS_INFORMATION process{};
    HANDLE readEnd = nullptr;
    EXPECT_TRUE(StartProbe(L"offer-exact", process, readEnd));
    // Its "ready" comes once the clipboard holds what it offers.
    char said[16] = {};
    DWORD read = 0;
    ReadFile(readEnd, said, sizeof said - 1, &read, nullptr);
    CloseHandle(readEnd);
    EXPECT_EQ(std::string(said, read).rfind("ready", 0), 0u) << "the probe did not offer its text";
    return process;
}

TEST_F(ExactTextViewTest, AnotherProgramReadsAndSetsTheTextExactly)
{
    const struct {
        const char* what;
        std::u16string text;
    } cases[] = {
        {"NUL", u"abc\0def\r\nxyz\tanswer"s},
        {"lone CR and LF", u"a\rb\nc\r\n\r\nd\n"},
        {"surrogates, CJK and an accent", u"\U0001D11E 哪边升起\r\ne\u0301"},
        {"empty", u""},
    };
    for (const auto& c : cases) {
        form.Text4.SetText(c.text);
        EXPECT_EQ(RunProbe(L"get Text4"), c.text) << c.what;
    }

    // WM_SETTEXT from another program replaces the text as it is.
    TemporaryFolder folder;
    const std::u16string set = u"line\rone\r\n二\n\U0001F600";
    const std::u16string file = folder.Write(u"set.txt", ToUtf8(set));
    const std::uint64_t changes = form.Text4.ChangeCount();
    RunProbe(L"set Text4 \"" + std::wstring(file.begin(), file.end()) + L"\"");
    EXPECT_EQ(form.Text4.Text(), set);
    EXPECT_EQ(form.Text4.ChangeCount(), changes + 1);
}

TEST_F(ExactTextViewTest, ASearchsResultIsShownAndReadBackAsTheSearchFoundIt)
{
    form.Text5.SetText(u"q1 ab\0x\tA1\r\nno\r\nq2\rab\nq3\tA2\r\nab"s);
    form.Text1.SetText(u"ab");
    SendMessageW(form.Command1, BM_CLICK, 0, 0);
    const std::u16string expected =
        u"q1 ab\0x\tA1\r\n"s + kRule + u"\r\nq2\rab\nq3\tA2\r\n" + kRule + u"\r\nab\r\n" + kRule + u"\r\n";
    ASSERT_TRUE(PumpMessagesUntil([&] { return form.Text4.Text() == expected; }));
    EXPECT_EQ(RunProbe(L"get Text4"), expected);

    // The lone CR and LF of the second result are marks inside its line, not
    // breaks: the row below the line "q2 CR ab LF q3 TAB A2" is the rule.
    SetFocus(Box());
    Keys(VK_CONTROL, {VK_HOME});
    Keys(0, {VK_DOWN, VK_DOWN});
    const std::size_t secondResult = expected.find(u"q2");
    EXPECT_EQ(Selection(Box()).first, secondResult);
    Keys(0, {VK_DOWN});
    EXPECT_EQ(Selection(Box()).first, expected.find(kRule, secondResult));
}

// Chinese text wraps between any two characters, so the end of a row is the
// start of the next: End puts the caret at the end of its row, drawn on that
// row, a second End keeps it there, and Up from the next row comes back.
TEST_F(ExactTextViewTest, EndOnARowWrappedInsideChineseTextStaysOnThatRow)
{
    std::u16string verse;
    for (int i = 0; i < 20; ++i)
        verse += u"日出东方哪边升起江南好";
    form.Text4.SetText(verse);
    Click(OnRow(0, 1));
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == Box(); }));
    POINT rowStart{};
    GetCaretPos(&rowStart);

    Keys(0, {VK_END});
    const DWORD rowEnd = Selection(Box()).second;
    ASSERT_GT(rowEnd, 0u);
    ASSERT_LT(rowEnd, verse.size()) << "the text must wrap";
    const auto expectAtRowEnd = [&](const char* how) {
        POINT caret{};
        GetCaretPos(&caret);
        EXPECT_EQ(Selection(Box()), std::make_pair(rowEnd, rowEnd)) << how;
        EXPECT_EQ(caret.y, rowStart.y) << how;
        EXPECT_GT(caret.x, rowStart.x) << how;
    };
    expectAtRowEnd("End");
    Keys(0, {VK_END});
    expectAtRowEnd("a second End");
    Keys(0, {VK_DOWN, VK_UP});
    expectAtRowEnd("Down and Up");
    Keys(VK_SHIFT, {VK_HOME});
    EXPECT_EQ(Selection(Box()), std::make_pair(DWORD{0}, rowEnd));
}

TEST_F(ExactTextViewTest, TheMouseAndTheKeysSelectAndCtrlCCopiesExactly)
{
    const std::u16string text = u"第一行 row\r\nline\rtwo\0end\r\n三"s;
    form.Text4.SetText(text);
    EmptyWindowsClipboard();

    // A click before the first row, Shift+End, Ctrl+C.
    Click(OnRow(0, 1));
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == Box(); }));
    Keys(VK_SHIFT, {VK_END});
    EXPECT_EQ(Selection(Box()), std::make_pair(DWORD{0}, DWORD{7}));
    Keys(VK_CONTROL, {'C'});
    EXPECT_TRUE(PumpMessagesUntil([] { return WindowsClipboardText() == u"第一行 row"; }));

    // Shift+Right from the start of the second row and Shift+Left back.
    Keys(0, {VK_DOWN, VK_HOME});
    Keys(VK_SHIFT, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT});
    EXPECT_EQ(Selection(Box()), std::make_pair(DWORD{9}, DWORD{14}));

    // A drag from the third row's end to the first row's start (not where
    // the first click was, which would make a double click).
    const POINT from = OnRow(2, 400);
    const POINT to = OnRow(0, 1);
    SendPointerTo(from.x, from.y);
    SendButton(VK_LBUTTON, true);
    SendPointerTo(to.x, to.y);
    SendButton(VK_LBUTTON, false);
    EXPECT_TRUE(PumpMessagesUntil([&] { return Selection(Box()) == std::make_pair(DWORD{0}, DWORD(text.size())); }));

    // Ctrl+A, Ctrl+C: the whole text with its CR LF, lone CR and NUL.
    EmptyWindowsClipboard();
    Click(OnRow(1, 5));
    Keys(VK_CONTROL, {'A', 'C'});
    EXPECT_TRUE(PumpMessagesUntil([&] { return WindowsClipboardText() == text; }));
}

// The bank box takes the keys of a Windows edit box, typed as a person
// types them; every edit is undone and redone exactly.
TEST_F(ExactTextViewTest, TheBankBoxTakesTheKeysOfAnEditBoxAndUndoesThemExactly)
{
    chosenBox = form.Text5.Handle();
    Click(OnRow(0, 1));
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == Box() && ControlText(Box()).empty(); }));

    struct Step {
        BYTE modifier;
        std::vector<BYTE> keys;
        std::u16string text;
    };
    const std::vector<Step> steps = {
        {0, {'A', 'B'}, u"ab"},
        {0, {VK_RETURN}, u"ab\r\n"},             // Enter: the bank's CR LF
        {VK_CONTROL, {VK_TAB}, u"ab\r\n\t"},    // Ctrl+Tab: a tab; Tab moves the focus
        {0, {VK_BACK, VK_BACK}, u"ab"},          // the tab, then the CR LF at once
        {0, {VK_LEFT, VK_DELETE}, u"a"},
        {VK_CONTROL, {'Z'}, u"ab"},
        {VK_CONTROL, {'Z'}, u"ab\r\n\t"},      // the Backspaces were one step
        {VK_CONTROL, {'Y'}, u"ab"},
        {VK_SHIFT, {VK_LEFT}, u"ab"},
        {0, {'C'}, u"ac"},                       // typed over the selection
        {VK_CONTROL, {'A', 'X'}, u""},
    };
    for (const Step& step : steps) {
        Keys(step.modifier, step.keys);
        EXPECT_EQ(ControlText(Box()), step.text) << "after the step to " << ToUtf8(step.text);
    }
    EXPECT_TRUE(PumpMessagesUntil([] { return WindowsClipboardText() == u"ac"; })) << "Ctrl+X copies";

    // Another program's text, pasted exactly: lone CR, lone LF, a pair
    // beyond the basic plane; then pasted over a selection.
    const std::u16string pasted = u"x\ry\nz\r\n\U0001F600";
    PutOnWindowsClipboard(pasted);
    Keys(VK_CONTROL, {'V'});
    EXPECT_TRUE(PumpMessagesUntil([&] { return ControlText(Box()) == pasted; }));
    Keys(VK_SHIFT, {VK_LEFT, VK_LEFT});  // over the pair, then the CR LF
    Keys(VK_CONTROL, {'V'});
    EXPECT_TRUE(PumpMessagesUntil([&] { return ControlText(Box()) == u"x\ry\nz" + pasted; }));
    Keys(VK_CONTROL, {'Z'});
    EXPECT_EQ(ControlText(Box()), pasted);

    // What other programs and input tools send an edit box.
    SendMessageW(Box(), EM_SETSEL, 0, 1);
    SendMessageW(Box(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"换"));
    EXPECT_EQ(ControlText(Box()), u"换" + pasted.substr(1));
    EXPECT_TRUE(SendMessageW(Box(), EM_CANUNDO, 0, 0));
    SendMessageW(Box(), WM_UNDO, 0, 0);
    EXPECT_EQ(ControlText(Box()), pasted);
}

// The keyword box shows a copied text of many lines on its one row, line
// breaks as marks, and scrolls sideways to keep the caret in sight; Enter
// and Ctrl+Tab type nothing into it.
TEST_F(ExactTextViewTest, TheKeywordBoxKeepsItsTextOnOneRowWithTheCaretInSight)
{
    chosenBox = form.Text1.Handle();
    const std::u16string keyword = u"第一行\r\nsecond\rline" + std::u16string(3000, u'x') + u"end";
    form.Text1.SetText(keyword);
    SetFocus(Box());
    RECT client{};
    GetClientRect(Box(), &client);
    const auto caretInSight = [&] {
        POINT caret{};
        GetCaretPos(&caret);
        return caret.x >= 0 && caret.x <= client.right && caret.y >= 0 && caret.y < client.bottom;
    };

    Keys(0, {VK_END, 'Z'});
    EXPECT_EQ(ControlText(Box()), keyword + u"z");
    EXPECT_TRUE(caretInSight()) << "at the end";
    Keys(0, {VK_HOME});
    EXPECT_TRUE(caretInSight()) << "back at the start";
    Keys(0, {VK_DOWN, VK_RETURN});
    Keys(VK_CONTROL, {VK_TAB});
    EXPECT_EQ(ControlText(Box()), keyword + u"z");
    EXPECT_EQ(Selection(Box()), std::make_pair(DWORD{0}, DWORD{0}));
}

// The right-click menu in the words of a Chinese Windows edit box, with
// what applies enabled: everything after an edit and with a selection; in
// the results box, whose text the search wrote, nothing to undo.
TEST_F(ExactTextViewTest, TheContextMenuSpeaksChineseAndOffersWhatApplies)
{
    using Items = std::vector<std::pair<std::wstring, bool>>;
    PutOnWindowsClipboard(u"pasted");
    const auto rightClick = [&](BYTE accessKey) {
        const POINT point = OnRow(0, 1);
        MenuReader reader(accessKey);
        SendPointerTo(point.x, point.y);
        SendButton(VK_RBUTTON, true);
        SendButton(VK_RBUTTON, false);
        EXPECT_TRUE(PumpMessagesUntil([&] { return reader.done.load(); }));
        return reader.seen;
    };

    chosenBox = form.Text5.Handle();
    Click(OnRow(0, 1));
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == Box(); }));
    Keys(0, {'A', 'B'});
    Keys(VK_SHIFT, {VK_LEFT});
    EXPECT_EQ(rightClick('T'), (Items{{L"撤消(&U)", true},
                                     {L"重做(&R)", false},
                                     {L"", false},
                                     {L"剪切(&T)", true},
                                     {L"复制(&C)", true},
                                     {L"粘贴(&P)", true},
                                     {L"删除(&D)", true},
                                     {L"", false},
                                     {L"全选(&A)", true}}));
    EXPECT_TRUE(PumpMessagesUntil([&] { return ControlText(Box()) == u"a" && WindowsClipboardText() == u"b"; }))
        << "cut";

    // The bank box holds "a": Search with it writes the results box.
    chosenBox = form.Text4.Handle();
    form.Text1.SetText(u"a");
    SendMessageW(form.Command1, BM_CLICK, 0, 0);
    const std::u16string result = u"a\r\n" + kRule + u"\r\n";
    ASSERT_EQ(ControlText(Box()), result);
    Click(OnRow(0, 1));
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == Box(); }));
    EXPECT_EQ(rightClick('A'), (Items{{L"撤消(&U)", false},
                                     {L"重做(&R)", false},
                                     {L"", false},
                                     {L"剪切(&T)", false},
                                     {L"复制(&C)", false},
                                     {L"粘贴(&P)", true},
                                     {L"删除(&D)", false},
                                     {L"", false},
                                     {L"全选(&A)", true}}));
    EXPECT_TRUE(PumpMessagesUntil([&] { return Selection(Box()) == std::make_pair(DWORD{0}, DWORD(result.size())); }))
        << "select all";
}

// A text with NULs goes from one box to another exactly, although the
// clipboard's plain text ends at the first NUL for every other program; the
// program's own format is believed from no other program.
TEST_F(ExactTextViewTest, TheBoxesCopyAndPasteNulsExactlyAndTrustNoOtherProgramsExactText)
{
    const std::u16string withNuls = u"abc\0def\r\nxyz\0"s;
    form.Text4.SetText(withNuls);
    SendMessageW(form.Text4.Handle(), EM_SETSEL, 0, -1);
    SendMessageW(form.Text4.Handle(), WM_COPY, 0, 0);
    SendMessageW(form.Text5.Handle(), EM_SETSEL, 0, -1);
    SendMessageW(form.Text5.Handle(), WM_PASTE, 0, 0);
    EXPECT_TRUE(PumpMessagesUntil([&] { return ControlText(form.Text5.Handle()) == withNuls; }));

    const PROCESS_INFORMATION owner = StartForeignExactTextOwner();
    SendMessageW(form.Text5.Handle(), EM_SETSEL, 0, -1);
    SendMessageW(form.Text5.Handle(), WM_PASTE, 0, 0);
    EXPECT_TRUE(PumpMessagesUntil([&] { return ControlText(form.Text5.Handle()) == u"plain"; }));
    TerminateProcess(owner.hProcess, 0);
    WaitForSingleObject(owner.hProcess, 10000);
    CloseHandle(owner.hThread);
    CloseHandle(owner.hProcess);
}

} // namespace
