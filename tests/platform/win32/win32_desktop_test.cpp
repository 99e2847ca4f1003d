// The Windows desktop backend under Wine on a display of its own: input that
// enters the desktop's input stream reaches the journal chain as records on
// the GUI thread, with the key state of each record; a slow record handler
// loses nothing; hooks the system drops are noticed and the hook re-arms;
// the get-message chain and the window services are the system's.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "input_hook/hook_procs.h"
#include "input_hook/hooker.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/hotkeys.h"
#include "tests/support/win32/message_pump.h"
#include "tests/support/win32/synthesized_input.h"

namespace {

struct SeenRecord {
    EVENTMSG record;
    bool leftButtonDown;
    bool shiftDown;
};

Win32Desktop* desktop = nullptr;
HHOOK journalHook = nullptr;
std::vector<SeenRecord> seen;
DWORD sleepOnFirstRecordMs = 0;

LRESULT RecordingJournalProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION) {
        const auto& record = *reinterpret_cast<const EVENTMSG*>(lParam);
        seen.push_back({record, desktop->GetAsyncKeyState(VK_LBUTTON) != 0, desktop->GetAsyncKeyState(VK_SHIFT) != 0});
        if (seen.size() == 1 && sleepOnFirstRecordMs != 0) {
            Sleep(sleepOnFirstRecordMs);
        }
    }
    return desktop->CallNextHookEx(journalHook, nCode, wParam, lParam);
}

bool SawPointerAt(int x, int y)
{
    for (const SeenRecord& s : seen) {
        if (s.record.message == WM_MOUSEMOVE && static_cast<int>(s.record.paramL) == x &&
            static_cast<int>(s.record.paramH) == y) {
            return true;
        }
    }
    return false;
}

std::vector<SeenRecord> SeenWithMessage(UINT message)
{
    std::vector<SeenRecord> found;
    for (const SeenRecord& s : seen) {
        if (s.record.message == message) {
            found.push_back(s);
        }
    }
    return found;
}

class Win32DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop = &desktop_;
        seen.clear();
        sleepOnFirstRecordMs = 0;
    }
    void TearDown() override
    {
        if (journalHook != nullptr) {
            desktop_.UnhookWindowsHookEx(journalHook);
            journalHook = nullptr;
        }
        desktop = nullptr;
    }

    void InstallRecordingHook()
    {
        journalHook = desktop_.SetWindowsHookExA(WH_JOURNALRECORD, &RecordingJournalProc,
                                                 desktop_.GetModuleHandleA(nullptr), 0);
        ASSERT_NE(journalHook, nullptr);
    }

    Win32Desktop desktop_;
};

TEST_F(Win32DesktopTest, InputReachesTheJournalChainAsRecordsWithTheStateOfTheirMoment)
{
    InstallRecordingHook();
    SendPointerTo(300, 200);
    SendButton(VK_LBUTTON, true);
    SendPointerTo(340, 201);
    SendButton(VK_LBUTTON, false);
    SendKey(VK_LSHIFT, true);
    TypeKey('A');
    SendKey(VK_LSHIFT, false);
    // Everything was sent before the first record is delivered: the live
    // state is back to all keys up, so only the records' own state can say
    // what was down when each was made.
    ASSERT_TRUE(PumpMessagesUntil([] { return SeenWithMessage(WM_KEYUP).size() >= 2; }));

    ASSERT_TRUE(SawPointerAt(300, 200));
    ASSERT_TRUE(SawPointerAt(340, 201));
    const auto presses = SeenWithMessage(WM_LBUTTONDOWN);
    const auto releases = SeenWithMessage(WM_LBUTTONUP);
    ASSERT_EQ(presses.size(), 1u);
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(static_cast<int>(presses[0].record.paramL), 300);
    EXPECT_EQ(static_cast<int>(presses[0].record.paramH), 200);
    EXPECT_TRUE(presses[0].leftButtonDown);
    EXPECT_FALSE(releases[0].leftButtonDown);
    for (const SeenRecord& s : seen) {
        if (s.record.message == WM_MOUSEMOVE && s.record.paramL == 340) {
            EXPECT_TRUE(s.leftButtonDown) << "the move while the button was held";
        }
        if (s.record.message == WM_MOUSEMOVE && s.record.paramL == 300) {
            EXPECT_FALSE(s.leftButtonDown) << "the move before the press";
        }
    }

    const auto keyPresses = SeenWithMessage(WM_KEYDOWN);
    ASSERT_EQ(keyPresses.size(), 2u);
    EXPECT_EQ(keyPresses[0].record.paramL & 0xFFFF, (MapVirtualKeyW(VK_LSHIFT, MAPVK_VK_TO_VSC) << 8) | VK_SHIFT);
    EXPECT_EQ(keyPresses[1].record.paramL & 0xFFFF, (MapVirtualKeyW('A', MAPVK_VK_TO_VSC) << 8) | 'A');
    EXPECT_TRUE(keyPresses[1].shiftDown);
    const auto keyReleases = SeenWithMessage(WM_KEYUP);
    EXPECT_EQ(keyReleases[0].record.paramL & 0xFF, static_cast<UINT>('A'));
    EXPECT_TRUE(keyReleases[0].shiftDown);
    EXPECT_EQ(keyReleases[1].record.paramL & 0xFF, static_cast<UINT>(VK_SHIFT));
    EXPECT_FALSE(keyReleases[1].shiftDown);
}

TEST_F(Win32DesktopTest, AKeyHeldWhenTheHookIsInstalledCountsAsDown)
{
    SendKey(VK_LSHIFT, true);
    InstallRecordingHook();
    SendPointerTo(100, 100);
    ASSERT_TRUE(PumpMessagesUntil([] { return SawPointerAt(100, 100); }));
    EXPECT_TRUE(seen.back().shiftDown);
    SendKey(VK_LSHIFT, false);
    SendPointerTo(101, 100);
    ASSERT_TRUE(PumpMessagesUntil([] { return SawPointerAt(101, 100); }));
    EXPECT_FALSE(seen.back().shiftDown);
}

TEST_F(Win32DesktopTest, AHandlerThatSleepsLongerThanTheSystemWaitsForAHookLosesNothing)
{
    // Longer than the system lets a low-level hook take before it drops it.
    sleepOnFirstRecordMs = 1500;
    InstallRecordingHook();
    constexpr int kMoves = 30;
    std::thread mover([] {
        for (int step = 0; step < kMoves; ++step) {
            SendPointerTo(200 + step, 300);
            Sleep(20);
        }
    });
    const bool all = PumpMessagesUntil([] { return SawPointerAt(200 + kMoves - 1, 300); });
    mover.join();
    ASSERT_TRUE(all);
    int expected = 200;
    for (const SeenRecord& s : seen) {
        if (s.record.message == WM_MOUSEMOVE && s.record.paramH == 300) {
            EXPECT_EQ(static_cast<int>(s.record.paramL), expected) << "in order, none missing";
            ++expected;
        }
    }
    EXPECT_EQ(expected, 200 + kMoves);
}

TEST_F(Win32DesktopTest, RecordsAfterTheJournalHookIsRemovedDoNotReachIt)
{
    InstallRecordingHook();
    SendPointerTo(500, 500);
    ASSERT_TRUE(PumpMessagesUntil([] { return SawPointerAt(500, 500); }));
    ASSERT_TRUE(desktop_.UnhookWindowsHookEx(journalHook));
    const HHOOK removed = journalHook;
    journalHook = nullptr;
    EXPECT_FALSE(desktop_.UnhookWindowsHookEx(removed)) << "a removed hook is gone";
    const std::size_t before = seen.size();
    SendPointerTo(510, 500);

    // A hook installed afterwards sees the next input: by then the earlier
    // one would have seen it too, had it still been installed.
    InstallRecordingHook();
    SendPointerTo(520, 500);
    ASSERT_TRUE(PumpMessagesUntil([] { return SawPointerAt(520, 500); }));
    EXPECT_FALSE(SawPointerAt(510, 500));
    EXPECT_GE(seen.size(), before + 1);
}

// The moves that reached the hook's MouseMove event, in order.
class SeenMoves {
public:
    explicit SeenMoves(Hooker& hooker)
    {
        hooker.MouseMove = [this](int16_t&, int16_t&, float& x, float& y) { moves_.emplace_back(x, y); };
    }
    int Count(float x, float y) const
    {
        return static_cast<int>(std::count(moves_.begin(), moves_.end(), std::make_pair(x, y)));
    }
    std::size_t Size() const { return moves_.size(); }

private:
    std::vector<std::pair<float, float>> moves_;
};

TEST_F(Win32DesktopTest, HooksThatTheSystemDropsAreNoticedAndArmedAgain)
{
    Hooker hooker(desktop_);
    SeenMoves moves(hooker);
    hooker.CreateHook();
    const HHOOK journalHook = mHook::hJournalHook;
    ASSERT_NE(journalHook, nullptr);
    SendPointerTo(600, 400);
    ASSERT_TRUE(PumpMessagesUntil([&] { return moves.Count(600, 400) == 1; }));

    desktop_.DropLowLevelHooksSilently();
    // The user goes on working: input the hooks no longer see, until the
    // watchdog's probe finds them gone.
    int step = 0;
    ASSERT_TRUE(PumpMessagesUntil([&] {
        if (desktop_.LowLevelHookRearms() == 0) {
            SendPointerTo(610 + step++ % 50, 410);
        }
        return desktop_.LowLevelHookRearms() == 1;
    }));
    SendPointerTo(700, 450);
    EXPECT_TRUE(PumpMessagesUntil([&] { return moves.Count(700, 450) == 1; }));
    EXPECT_EQ(mHook::hJournalHook, journalHook) << "the journal chain never noticed";
    hooker.RemoveHook();
}

TEST_F(Win32DesktopTest, ARearmWhileInputGoesOnLosesAndRepeatsNothing)
{
    Hooker hooker(desktop_);
    SeenMoves moves(hooker);
    hooker.CreateHook();
    constexpr int kMoves = 300;
    for (int move = 0; move < kMoves; ++move) {
        if (move == kMoves / 3) {
            desktop_.RearmLowLevelHooksNow();
        }
        SendPointerTo(100 + move, 300 + move % 2);
        if (move % 20 == 0) {
            PumpMessagesUntil([] { return true; });
        }
    }
    ASSERT_TRUE(PumpMessagesUntil([&] { return moves.Count(100 + kMoves - 1, 300 + (kMoves - 1) % 2) == 1; }));
    EXPECT_EQ(desktop_.LowLevelHookRearms(), 1);
    for (int move = 0; move < kMoves; ++move) {
        EXPECT_EQ(moves.Count(100 + move, 300 + move % 2), 1) << "move " << move;
    }
    hooker.RemoveHook();
}

TEST_F(Win32DesktopTest, HooksThatKeepUpAreLeftAloneThroughLongInput)
{
    Hooker hooker(desktop_);
    int moves = 0;
    hooker.MouseMove = [&](int16_t&, int16_t&, float&, float&) { ++moves; };
    hooker.CreateHook();
    // Several looks of the watchdog long, with input all the while.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int sent = 0;
    PumpMessagesUntil([&] {
        SendPointerTo(100 + sent++ % 400, 600);
        return std::chrono::steady_clock::now() > end;
    }, std::chrono::seconds(10));
    EXPECT_TRUE(PumpMessagesUntil([&] { return moves >= sent; }));
    EXPECT_EQ(desktop_.LowLevelHookRearms(), 0) << "re-armed although nothing was lost";
    hooker.RemoveHook();
}

std::vector<std::pair<WPARAM, UINT>> getMessageCalls;
HHOOK getMessageHook = nullptr;

LRESULT RecordingGetMessageProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && msg.message == WM_CANCELJOURNAL) {
        getMessageCalls.emplace_back(wParam, msg.message);
    }
    return desktop->CallNextHookEx(getMessageHook, nCode, wParam, lParam);
}

TEST_F(Win32DesktopTest, TheGetMessageChainSeesEachPeekAndRemovalOfTheGuiThreadsMessages)
{
    getMessageCalls.clear();
    EXPECT_EQ(desktop_.SetWindowsHookExA(WH_GETMESSAGE, &RecordingGetMessageProc, nullptr, GetCurrentThreadId() + 1),
              nullptr)
        << "only the GUI thread's queue";
    getMessageHook = desktop_.SetWindowsHookExA(WH_GETMESSAGE, &RecordingGetMessageProc, nullptr,
                                                desktop_.GetCurrentThreadId());
    ASSERT_NE(getMessageHook, nullptr);
    ASSERT_TRUE(desktop_.PostThreadMessageA(desktop_.GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0));
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_CANCELJOURNAL, WM_CANCELJOURNAL, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_CANCELJOURNAL, WM_CANCELJOURNAL, PM_REMOVE));
    ASSERT_EQ(getMessageCalls.size(), 2u);
    EXPECT_EQ(getMessageCalls[0].first, static_cast<WPARAM>(PM_NOREMOVE));
    EXPECT_EQ(getMessageCalls[1].first, static_cast<WPARAM>(PM_REMOVE));

    ASSERT_TRUE(desktop_.UnhookWindowsHookEx(getMessageHook));
    desktop_.PostThreadMessageA(desktop_.GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0);
    PeekMessageW(&msg, nullptr, WM_CANCELJOURNAL, WM_CANCELJOURNAL, PM_REMOVE);
    EXPECT_EQ(getMessageCalls.size(), 2u);
}

// A top-level window of the test's own, with a procedure that counts what
// reaches it.
std::vector<UINT> originalProcedureSaw;

LRESULT CALLBACK OriginalProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    originalProcedureSaw.push_back(msg);
    return DefWindowProcW(window, msg, wParam, lParam);
}

HWND MakeWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &OriginalProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QLookupTestWindow";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"QLookupTestWindow", L"QLookup test", WS_OVERLAPPEDWINDOW, 50, 50, 300, 200, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

TEST_F(Win32DesktopTest, HotkeyMessagesHideAndShowTheWindowAndEveryMessageGoesOnToItsProcedure)
{
    const HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(desktop_.SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    Module1rejian::ReplaceWindowProcedure(desktop_, window);
    Module1rejian::RegisterHideAndShowHotkeys(desktop_, window);
    ASSERT_NE(Module1rejian::PrevWndProc, nullptr);

    originalProcedureSaw.clear();
    SendMessageW(window, WM_HOTKEY, static_cast<WPARAM>(Module1rejian::HideHotkeyId), 0);
    EXPECT_FALSE(IsWindowVisible(window));
    SendMessageW(window, WM_HOTKEY, static_cast<WPARAM>(Module1rejian::ShowHotkeyId), 0);
    EXPECT_TRUE(IsWindowVisible(window));
    SendMessageW(window, WM_USER + 7, 0, 0);
    EXPECT_EQ(std::count(originalProcedureSaw.begin(), originalProcedureSaw.end(), WM_HOTKEY), 2);
    EXPECT_EQ(std::count(originalProcedureSaw.begin(), originalProcedureSaw.end(), WM_USER + 7), 1);

    // The caption still reads back after the procedure was replaced.
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"QLookup test");

    // F7 and F8 pressed anywhere come as hotkey messages to the window.
    TypeKey(VK_F7);
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindowVisible(window); }));
    TypeKey(VK_F8);
    EXPECT_TRUE(PumpMessagesUntil([&] { return IsWindowVisible(window) != FALSE; }));

    DestroyWindow(window);
    Module1rejian::FormDesktop = nullptr;
}

TEST_F(Win32DesktopTest, TheScanCodesOfTheCopyKeystroke)
{
    EXPECT_EQ(desktop_.MapVirtualKeyA(VK_CONTROL, MAPVK_VK_TO_VSC), 0x1Du);
    EXPECT_EQ(desktop_.MapVirtualKeyA('C', MAPVK_VK_TO_VSC), 0x2Eu);
}

TEST_F(Win32DesktopTest, KeysTheProgramSynthesizesAreNotPhysicallyDown)
{
    InstallRecordingHook();
    INPUT shift{};
    shift.type = INPUT_KEYBOARD;
    shift.ki.wVk = VK_LSHIFT;
    ASSERT_EQ(desktop_.SendInput(1, &shift, sizeof shift), 1u);
    ASSERT_TRUE(PumpMessagesUntil([] { return !SeenWithMessage(WM_KEYDOWN).empty(); }));
    EXPECT_NE(desktop_.GetAsyncKeyState(VK_LSHIFT), 0);
    EXPECT_FALSE(desktop_.IsKeyPhysicallyDown(VK_LSHIFT));
    shift.ki.dwFlags = KEYEVENTF_KEYUP;
    desktop_.SendInput(1, &shift, sizeof shift);
    ASSERT_TRUE(PumpMessagesUntil([] { return !SeenWithMessage(WM_KEYUP).empty(); }));
}

TEST_F(Win32DesktopTest, TheDpiOfAPointIsThatOfItsMonitor)
{
    // Wine's one monitor, at the DPI its settings give (96 unless changed).
    const HDC screen = GetDC(nullptr);
    const UINT screenDpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(desktop_.DpiAtPoint(POINT{10, 10}), screenDpi);
    EXPECT_EQ(desktop_.DpiAtPoint(POINT{-100000, 100000}), screenDpi) << "off every monitor: the nearest";
}

TEST_F(Win32DesktopTest, SynthesizedKeysEnterTheInputStream)
{
    InstallRecordingHook();
    desktop_.keybd_event(VK_CONTROL, 0x1D, 0, 0);
    desktop_.keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_KEYUP, 0);
    ASSERT_TRUE(PumpMessagesUntil([] { return !SeenWithMessage(WM_KEYUP).empty(); }));
    EXPECT_EQ(SeenWithMessage(WM_KEYDOWN).at(0).record.paramL & 0xFFFF, 0x1D11u);
}

} // namespace
