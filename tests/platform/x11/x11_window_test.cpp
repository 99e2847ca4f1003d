// Window services, hotkeys and synthesized keys on a real X server with a
// window manager (openbox), beside another client.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "input_hook/hooker.h"
#include "platform/x11/x11_desktop.h"
#include "tests/support/x11/input_driver.h"
#include "tests/support/x11/key_grabber.h"

namespace {

constexpr int kDeadlineMs = 15000;
constexpr unsigned kControlMask = 1U << 2; // X's ControlMask

struct SeenMessage {
    UINT message;
    WPARAM wParam;
    char where; // 'h' get-message hook, 'p' window procedure
    WPARAM removeFlag; // as the get-message hook was called
};

std::vector<SeenMessage> seen;
WNDPROC previousProcedure = nullptr;
X11Desktop* currentDesktop = nullptr;
HHOOK getMessageHook = 0;

LRESULT RecordingProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    seen.push_back({msg, wParam, 'p', 0});
    return currentDesktop->CallWindowProcA(previousProcedure, hwnd, msg, wParam, lParam);
}

LRESULT RecordingGetMessageHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    seen.push_back({msg->message, msg->wParam, 'h', wParam});
    return currentDesktop->CallNextHookEx(getMessageHook, nCode, wParam, lParam);
}

bool Seen(char where, UINT message, WPARAM wParam)
{
    return std::any_of(seen.begin(), seen.end(), [&](const SeenMessage& entry) {
        return entry.where == where && entry.message == message && entry.wParam == wParam;
    });
}

bool ReceivedCtrlC(InputDriver& driver)
{
    const auto presses = driver.ReceivedKeyPresses();
    const std::pair<unsigned long, unsigned> ctrlC{XK_c, kControlMask};
    return std::find(presses.begin(), presses.end(), ctrlC) != presses.end();
}

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop_ = X11Desktop::Open();
        ASSERT_NE(desktop_, nullptr);
        currentDesktop = desktop_.get();
        seen.clear();
        window_ = std::make_unique<QWidget>();
        window_->resize(300, 200);
        hwnd_ = desktop_->AttachWindow(*window_);
    }

    void TearDown() override
    {
        window_.reset();
        desktop_.reset();
        currentDesktop = nullptr;
    }

    void WatchMessages()
    {
        previousProcedure = reinterpret_cast<WNDPROC>(desktop_->GetWindowLongA(hwnd_, GWL_WNDPROC));
        desktop_->SetWindowLongA(hwnd_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProcedure));
        getMessageHook = desktop_->SetWindowsHookExA(WH_GETMESSAGE, &RecordingGetMessageHook,
                                                     desktop_->GetModuleHandleA(nullptr),
                                                     desktop_->GetCurrentThreadId());
        ASSERT_NE(getMessageHook, 0U);
    }

    void Press(InputDriver& driver, unsigned long keysym)
    {
        driver.Key(keysym, true);
        driver.Key(keysym, false);
    }

    void ShowAndWait()
    {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get(), kDeadlineMs));
    }

    std::unique_ptr<X11Desktop> desktop_;
    std::unique_ptr<QWidget> window_;
    HWND hwnd_ = 0;
};

TEST_F(X11WindowTest, DefaultWindowProcedureIsReplacedAndChained)
{
    const LONG_PTR original = desktop_->GetWindowLongA(hwnd_, GWL_WNDPROC);
    ASSERT_NE(original, 0);
    EXPECT_EQ(desktop_->CallWindowProcA(reinterpret_cast<WNDPROC>(original), hwnd_, WM_HOTKEY, 1, 0), 0);
    WatchMessages();
    EXPECT_EQ(desktop_->GetWindowLongA(hwnd_, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&RecordingProcedure));
    EXPECT_EQ(previousProcedure, reinterpret_cast<WNDPROC>(original));

    // Posted messages are taken off in the event loop: the get-message hook
    // sees each as removed, then the window's procedure gets it.
    ASSERT_TRUE(desktop_->PostMessageA(hwnd_, WM_HOTKEY, 7, 0));
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(QTest::qWaitFor([] { return Seen('p', WM_HOTKEY, 7); }, kDeadlineMs));
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].where, 'h');
    EXPECT_EQ(seen[0].removeFlag, PM_REMOVE);
    EXPECT_EQ(desktop_->PostMessageA(hwnd_ + 1, WM_HOTKEY, 7, 0), 0) << "no such window";
}

TEST_F(X11WindowTest, HotkeyHeldByAnotherClientFailsAndTheOtherKeyWorks)
{
    // Only the plain key is held elsewhere: our grabs with a lock on would
    // succeed, and the hotkey must still fail as a whole.
    KeyGrabber otherProgram(XK_F7, KeyGrabber::LockVariants::NotGrabbed);
    ASSERT_TRUE(otherProgram.Holds());
    InputDriver driver;
    WatchMessages();

    EXPECT_EQ(desktop_->RegisterHotKey(hwnd_, 181, 0, VK_F7), 0);
    EXPECT_EQ(desktop_->RegisterHotKey(hwnd_, 443, 0, VK_F8), 1);
    EXPECT_EQ(desktop_->RegisterHotKey(hwnd_, 443, 0, 0x78), 0) << "id already taken";

    Press(driver, XK_F7);
    Press(driver, XK_F8);
    ASSERT_TRUE(QTest::qWaitFor([] { return Seen('p', WM_HOTKEY, 443); }, kDeadlineMs));
    EXPECT_FALSE(Seen('p', WM_HOTKEY, 181));
    EXPECT_TRUE(Seen('h', WM_HOTKEY, 443));
}

TEST_F(X11WindowTest, HotkeyWorksWithLockKeysOnButNotWithModifiers)
{
    InputDriver driver;
    WatchMessages();
    ASSERT_EQ(desktop_->RegisterHotKey(hwnd_, 443, 0, VK_F8), 1);

    Press(driver, XK_Num_Lock);
    Press(driver, XK_Caps_Lock);
    Press(driver, XK_F8);
    Press(driver, XK_Num_Lock);
    Press(driver, XK_Caps_Lock);
    ASSERT_TRUE(QTest::qWaitFor([] { return Seen('p', WM_HOTKEY, 443); }, kDeadlineMs));

    seen.clear();
    driver.Key(XK_Shift_L, true);
    Press(driver, XK_F8);
    driver.Key(XK_Shift_L, false);
    ASSERT_TRUE(desktop_->PostMessageA(hwnd_, WM_HOTKEY, 1, 0)); // a marker after Shift+F8
    ASSERT_TRUE(QTest::qWaitFor([] { return Seen('p', WM_HOTKEY, 1); }, kDeadlineMs));
    driver.ShowFocusedWindow(); // a round trip: Shift+F8 has been handled by the server
    QTest::qWait(0);
    EXPECT_FALSE(Seen('p', WM_HOTKEY, 443));
}

TEST_F(X11WindowTest, SynthesizedCtrlCReachesTheFocusedWindowOfAnotherClient)
{
    InputDriver driver;
    driver.ShowFocusedWindow();
    const BYTE controlScan = static_cast<BYTE>(desktop_->MapVirtualKeyA(VK_CONTROL, MAPVK_VK_TO_VSC));
    const BYTE cScan = static_cast<BYTE>(desktop_->MapVirtualKeyA('C', MAPVK_VK_TO_VSC));
    EXPECT_EQ(controlScan, 0x1D);
    EXPECT_EQ(cScan, 0x2E);

    desktop_->keybd_event(VK_CONTROL, controlScan, 0, 0);
    desktop_->keybd_event('C', cScan, 0, 0);
    desktop_->keybd_event('C', cScan, KEYEVENTF_KEYUP, 0);
    desktop_->keybd_event(VK_CONTROL, controlScan, KEYEVENTF_KEYUP, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return ReceivedCtrlC(driver); }, kDeadlineMs));
}

// The server's key state mixes the keyboard with XTest; a key held on the
// keyboard stays held there when a program's XTest release lets it go.
TEST_F(X11WindowTest, KeysOnTheKeyboardArePhysicallyDownThoseOfXTestAreNot)
{
    InputDriver driver;
    driver.KeyOnKeyboard(XK_Shift_L, true);
    driver.Key(XK_Control_L, true);
    EXPECT_TRUE(desktop_->IsKeyPhysicallyDown(VK_LSHIFT));
    EXPECT_FALSE(desktop_->IsKeyPhysicallyDown(VK_RSHIFT));
    EXPECT_FALSE(desktop_->IsKeyPhysicallyDown(VK_LCONTROL));

    INPUT shiftUp{};
    shiftUp.type = INPUT_KEYBOARD;
    shiftUp.ki.wVk = VK_LSHIFT;
    shiftUp.ki.dwFlags = KEYEVENTF_KEYUP;
    EXPECT_EQ(desktop_->SendInput(1, &shiftUp, sizeof shiftUp), 1u);
    driver.ShowFocusedWindow();  // a round trip after the release
    EXPECT_TRUE(desktop_->IsKeyPhysicallyDown(VK_LSHIFT));

    driver.KeyOnKeyboard(XK_Shift_L, false);
    driver.Key(XK_Control_L, false);
    EXPECT_FALSE(desktop_->IsKeyPhysicallyDown(VK_LSHIFT));
}

TEST_F(X11WindowTest, TheDpiIsThatOfTheScreenSize)
{
    // The test's Xvfb: 1000 pixels on 254 mm, and no Xft.dpi.
    EXPECT_EQ(desktop_->DpiAtPoint(POINT{10, 10}), 100u);
}

TEST_F(X11WindowTest, KeystrokesAndSleepInsideAMouseUpHandlerDoNotStallTheHook)
{
    InputDriver driver;
    driver.ShowFocusedWindow();
    Hooker hooker(*desktop_);
    int releases = 0;
    hooker.MouseUp = [&](int16_t&, int16_t&, float&, float&) {
        ++releases;
        desktop_->Sleep(100);
        desktop_->keybd_event(VK_CONTROL, 0x1D, 0, 0);
        desktop_->keybd_event('C', 0x2E, 0, 0);
        desktop_->Sleep(100);
        desktop_->keybd_event('C', 0x2E, KEYEVENTF_KEYUP, 0);
        desktop_->keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_KEYUP, 0);
    };
    std::vector<int16_t> keysDown;
    hooker.KeyDown = [&](int16_t& KeyCode, int16_t&) { keysDown.push_back(KeyCode); };
    hooker.CreateHook();

    // A click into the other client's window, which keeps it focused.
    driver.MovePointer(750, 550);
    driver.Button(1, true);
    driver.Button(1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysDown.size() >= 2; }, kDeadlineMs));
    // Our own keystrokes come back through the hook like any other.
    EXPECT_EQ(keysDown[0], VK_CONTROL);
    EXPECT_EQ(keysDown[1], 'C');
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReceivedCtrlC(driver); }, kDeadlineMs));
    driver.Button(3, true);
    driver.Button(3, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return releases == 2; }, kDeadlineMs));
}

TEST_F(X11WindowTest, TopmostPutsAShownWindowInTheAboveLayer)
{
    InputDriver driver;
    ShowAndWait();
    const WId nativeBefore = window_->winId();
    ASSERT_FALSE(driver.HasStateAbove(nativeBefore));

    EXPECT_TRUE(desktop_->SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.HasStateAbove(window_->winId()); }, kDeadlineMs));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->winId(), nativeBefore) << "the window is not re-created";
}

TEST_F(X11WindowTest, TopmostBeforeTheFirstShowHoldsOnceShown)
{
    InputDriver driver;
    EXPECT_TRUE(desktop_->SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    ShowAndWait();
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.HasStateAbove(window_->winId()); }, kDeadlineMs));
}

TEST_F(X11WindowTest, HideAndShowWithoutTakingTheFocus)
{
    InputDriver driver;
    ShowAndWait();
    EXPECT_TRUE(desktop_->ShowWindow(hwnd_, SW_HIDE));
    EXPECT_FALSE(window_->isVisible());

    driver.ShowFocusedWindow();
    ASSERT_EQ(driver.FocusedWindow(), driver.OwnWindow());
    EXPECT_FALSE(desktop_->ShowWindow(hwnd_, SW_SHOWNA)) << "it was hidden";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get(), kDeadlineMs));
    // What is checked is that something does not happen: the window
    // manager gets a moment to move the focus wrongly before we look. A
    // slow machine can only make this test miss a fault, never fail.
    QTest::qWait(300);
    EXPECT_EQ(driver.FocusedWindow(), driver.OwnWindow());
    EXPECT_EQ(desktop_->ShowWindow(0x999, SW_HIDE), 0) << "no such window";
}

} // namespace
