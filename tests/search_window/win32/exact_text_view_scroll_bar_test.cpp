// The bank box's scroll bar, set only when it would show otherwise: it still
// follows every change of the text and of the view, as a bar set each time
// would.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_desktop.h"
#include "search_window/win32/form1_window.h"
#include "tests/support/fake_clipboard.h"

namespace {

std::u16string Lines(int count)
{
    std::u16string text;
    for (int line = 0; line < count; ++line) {
        text += u"line " + std::u16string(1, static_cast<char16_t>(u'0' + line % 10)) + u"\r\n";
    }
    return text;
}

SCROLLINFO Bar(HWND box)
{
    SCROLLINFO bar{};
    bar.cbSize = sizeof bar;
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(box, SB_VERT, &bar);
    return bar;
}

class ExactTextViewScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShowWindow(form.Handle(), SW_SHOW);
        SetFocus(Box());
    }

    HWND Box() const { return form.Text5.Handle(); }

    Win32Desktop desktop;
    FakeClipboard clipboard;
    Form1Window form{desktop, clipboard};
};

// A text of 200 lines (201 with the empty last one) fills many pages of the box.
TEST_F(ExactTextViewScrollBarTest, FollowsTheTextAndTheView)
{
    form.Text5.SetText(Lines(200));
    SCROLLINFO bar = Bar(Box());
    EXPECT_EQ(bar.nMin, 0);
    EXPECT_EQ(bar.nMax, 200);
    EXPECT_EQ(bar.nPos, 0);
    const int page = static_cast<int>(bar.nPage);
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 200);

    SendMessageW(Box(), WM_VSCROLL, SB_BOTTOM, 0);
    bar = Bar(Box());
    EXPECT_EQ(bar.nPos + page, 201) << "scrolled to the end";

    // A key that adds no line leaves the bar as it is; Enter adds one.
    SendMessageW(Box(), EM_SETSEL, 0, 0);
    SendMessageW(Box(), WM_CHAR, L'x', 1);
    bar = Bar(Box());
    EXPECT_EQ(bar.nMax, 200);
    EXPECT_EQ(bar.nPos, 0) << "the view went to the caret";
    SendMessageW(Box(), WM_CHAR, L'\r', 1);
    EXPECT_EQ(Bar(Box()).nMax, 201);
    SendMessageW(Box(), WM_CHAR, L'\b', 1);
    EXPECT_EQ(Bar(Box()).nMax, 200);

    // Fewer lines than the box shows: the page is the whole range.
    form.Text5.SetText(Lines(3));
    bar = Bar(Box());
    EXPECT_EQ(bar.nMax, 3);
    EXPECT_EQ(bar.nPos, 0);
    EXPECT_EQ(static_cast<int>(bar.nPage), 4);

    form.Text5.SetText(Lines(200));
    bar = Bar(Box());
    EXPECT_EQ(bar.nMax, 200);
    EXPECT_EQ(static_cast<int>(bar.nPage), page);
    EXPECT_EQ(bar.nPos, 0);
}

} // namespace
