// The exact text views and the system's input method, in the search window
// with real windows: the input method's composition window is placed at the
// caret in the box's font, and follows the caret while composing; a
// read-only box has no input context and takes no input method text.
// A faked WM_IME_COMPOSITION carries no text under Wine: what an input
// method commits is checked end to end with a real one
// (tests/e2e/win32/input_method_e2e_test.sh).
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_desktop.h"
#include "search_window/win32/form1_window.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/win32/message_pump.h"

#include <imm.h>

namespace {

// Where the input method draws its composition, in the box's client
// coordinates, and in which font.
struct Composition {
    DWORD style = 0;
    POINT at{};
    LOGFONTW font{};
};

Composition CompositionOf(HWND box)
{
    Composition composition;
    const HIMC context = ImmGetContext(box);
    EXPECT_NE(context, nullptr) << "the box has no input context";
    if (context == nullptr) {
        return composition;
    }
    COMPOSITIONFORM form{};
    EXPECT_TRUE(ImmGetCompositionWindow(context, &form));
    composition.style = form.dwStyle;
    composition.at = form.ptCurrentPos;
    EXPECT_TRUE(ImmGetCompositionFontW(context, &composition.font));
    ImmReleaseContext(box, context);
    return composition;
}

POINT CaretPoint()
{
    POINT caret{};
    GetCaretPos(&caret);
    return caret;
}

bool HasInputContext(HWND box)
{
    const HIMC context = ImmGetContext(box);
    if (context != nullptr) {
        ImmReleaseContext(box, context);
    }
    return context != nullptr;
}

// Once the messages posted so far (a WM_IME_CHAR's WM_CHAR) are handled.
void Settle()
{
    PumpMessagesUntil([] {
        MSG msg{};
        return !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    });
}

class ExactTextViewImeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWindow(form.Handle(), SW_SHOW);
        SetForegroundWindow(form.Handle());
        ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == form.Handle(); }));
    }

    Win32Desktop desktop;
    FakeClipboard clipboard;
    Form1Window form{desktop, clipboard};
};

// In the bank box, which wraps, and the keyword box, on one row.
TEST_F(ExactTextViewImeTest, TheCompositionWindowIsAtTheCaretInTheBoxsFontAndFollowsIt)
{
    const std::u16string text = u"第一行\r\nsecond 第二行";
    for (ExactTextView* view : {&form.Text5, &form.Text1}) {
        const HWND box = view->Handle();
        const int id = GetDlgCtrlID(box);
        view->SetText(text);
        SetFocus(box);
        ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == box; })) << id;

        // After the line break, away from the box's top left, where a box
        // that placed nothing or placed it by default would have it.
        const std::size_t afterBreak = text.find(u'第', 3);
        view->Select(afterBreak, afterBreak);
        const POINT caret = CaretPoint();
        ASSERT_GT(caret.x, 10) << id;
        SendMessageW(box, WM_IME_STARTCOMPOSITION, 0, 0);
        Composition composition = CompositionOf(box);
        EXPECT_EQ(composition.style, static_cast<DWORD>(CFS_POINT)) << id;
        EXPECT_EQ(composition.at.x, caret.x) << id;
        EXPECT_EQ(composition.at.y, caret.y) << id;

        LOGFONTW boxFont{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), sizeof boxFont, &boxFont);
        EXPECT_EQ(std::wstring(composition.font.lfFaceName), std::wstring(boxFont.lfFaceName)) << id;
        EXPECT_EQ(composition.font.lfHeight, boxFont.lfHeight) << id;

        // The caret moves while composing (a click would): the composition
        // goes along.
        view->Select(2, 2);
        const POINT moved = CaretPoint();
        ASSERT_TRUE(moved.x != caret.x || moved.y != caret.y) << id;
        composition = CompositionOf(box);
        EXPECT_EQ(composition.at.x, moved.x) << id;
        EXPECT_EQ(composition.at.y, moved.y) << id;
        SendMessageW(box, WM_IME_ENDCOMPOSITION, 0, 0);
    }
}

// The caret scrolled out of sight comes back when composing starts, as it
// does for a typed key, and the composition is drawn there, not at a
// corner of the box.
TEST_F(ExactTextViewImeTest, ComposingBringsACaretScrolledAwayBackIntoSight)
{
    std::u16string text;
    for (int line = 0; line < 200; ++line) {
        text += u"题目\t答案\r\n";
    }
    const HWND box = form.Text5.Handle();
    form.Text5.SetText(text);
    SetFocus(box);
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetFocus() == box; }));
    form.Text5.Select(text.size() - 2, text.size() - 2);
    SendMessageW(box, WM_VSCROLL, SB_TOP, 0);
    ASSERT_LT(CaretPoint().y, 0) << "the caret should be out of sight";

    SendMessageW(box, WM_IME_STARTCOMPOSITION, 0, 0);
    const POINT caret = CaretPoint();
    RECT client{};
    GetClientRect(box, &client);
    EXPECT_GE(caret.y, 0);
    EXPECT_LT(caret.y, client.bottom);
    const Composition composition = CompositionOf(box);
    EXPECT_EQ(composition.at.x, caret.x);
    EXPECT_EQ(composition.at.y, caret.y);
    SendMessageW(box, WM_IME_ENDCOMPOSITION, 0, 0);
}

// A read-only box opens no input method and takes none of its characters
// while it has the focus; the same characters go into the bank box, so the
// check can fail.
TEST_F(ExactTextViewImeTest, AReadOnlyBoxHasNoInputContextAndTakesNoInputMethodText)
{
    ExactTextView readOnly(TextControl::Mode::ReadOnly);
    readOnly.Create(form.Handle(), 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0);
    MoveWindow(readOnly.Handle(), 0, 0, 200, 60, TRUE);
    readOnly.SetText(u"结果");
    form.Text5.SetText(u"题库");
    // Whether the box had an input context while it had the focus.
    const auto typeThroughInputMethod = [](ExactTextView& view) {
        view.Select(2, 2);
        SetFocus(view.Handle());
        EXPECT_TRUE(PumpMessagesUntil([&] { return GetFocus() == view.Handle(); }));
        const bool hasContext = HasInputContext(view.Handle());
        SendMessageW(view.Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
        SendMessageW(view.Handle(), WM_IME_CHAR, u'你', 1);
        SendMessageW(view.Handle(), WM_IME_ENDCOMPOSITION, 0, 0);
        Settle();
        return hasContext;
    };
    EXPECT_FALSE(typeThroughInputMethod(readOnly));
    EXPECT_EQ(readOnly.Text(), u"结果");
    EXPECT_TRUE(typeThroughInputMethod(form.Text5));
    EXPECT_EQ(form.Text5.Text(), u"题库你");
}

} // namespace
