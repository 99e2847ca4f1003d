// The search window with real Win32 controls: its layout in twips at the
// window's DPI, its texts, styles, pictures and font as it opens, the text
// boxes keeping their text exactly, and the Search button.
#include <gtest/gtest.h>

#include <string>

#include "input_hook/hook_procs.h"
#include "platform/win32/win32_desktop.h"
#include "search_window/form1_layout.h"
#include "search_window/twips.h"
#include "search_window/win32/form1_window.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/win32/control_text.h"
#include "tests/support/win32/message_pump.h"

namespace {

const std::u16string kRule(64, u'-');


void SetControlText(HWND control, std::u16string_view text)
{
    const std::u16string terminated(text);
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
}

class Form1WindowTest : public ::testing::Test {
protected:
    Win32Desktop desktop;
    FakeClipboard clipboard;
    Form1Window form{desktop, clipboard};

    TwipsScale Scale() const
    {
        const double dotsPerInch = GetDpiForWindow(form.Handle());
        return TwipsScale{dotsPerInch, dotsPerInch};
    }

    // The control's place in the window's client area.
    RECT PlaceOf(HWND control) const
    {
        RECT place{};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    RECT Expected(const TwipsRect& place, const TwipsRect& container = {0, 0, 0, 0}) const
    {
        const TwipsScale scale = Scale();
        const int left = scale.X(container.left + place.left);
        const int top = scale.Y(container.top + place.top);
        return RECT{left, top, left + scale.X(place.width), top + scale.Y(place.height)};
    }
};

void ExpectPlace(const RECT& actual, const RECT& expected, const char* what)
{
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

TEST_F(Form1WindowTest, OpensWithItsPromptsCaptionsAndSettings)
{
    ASSERT_TRUE(form.Exists());
    EXPECT_EQ(ControlText(form.Handle()), u"QLookup");
    EXPECT_EQ(ControlText(form.Text1.Handle()), u"关键词");
    EXPECT_EQ(ControlText(form.Text4.Handle()), u"结果如下：\r\n");
    EXPECT_EQ(ControlText(form.Text5.Handle()), u"文本或文件：\r\n");
    EXPECT_EQ(ControlText(form.Command1), u"搜一搜");
    EXPECT_EQ(ControlText(form.Label3), u"文本复制或文件拖放到下面文本框");
    EXPECT_EQ(ControlText(form.Label2[0]), u"本地题库");
    EXPECT_EQ(ControlText(form.Label2[1]), u"网络题库");
    EXPECT_EQ(ControlText(form.Label1[0]), u"题目和答案行数：");
    EXPECT_EQ(ControlText(form.Label1[1]), u"支持文件类型：");
    EXPECT_EQ(ControlText(form.Combo1[0]), u"1行");
    EXPECT_EQ(ControlText(form.Combo1[1]), u"制表符分割txt");
    const struct {
        std::u16string_view caption;
        bool checked;
    } checkBoxes[] = {{u"窗口置顶", true}, {u"涂抹复制", true}, {u"热键：F7-隐藏/F8-显示", true}, {u"屏幕取词", false}};
    for (std::size_t index = 0; index < form.Check1.size(); ++index) {
        EXPECT_EQ(ControlText(form.Check1[index]), checkBoxes[index].caption);
        EXPECT_EQ(SendMessageW(form.Check1[index], BM_GETCHECK, 0, 0), checkBoxes[index].checked ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_FALSE(IsWindowEnabled(form.Check1[index]));
    }
    for (const HWND disabled : {form.Combo1[0], form.Combo1[1], form.Label1[0], form.Label1[1], form.Label2[1],
                                form.Image1[1]}) {
        EXPECT_FALSE(IsWindowEnabled(disabled));
    }
    for (const HWND enabled : {form.Text1.Handle(), form.Command1, form.Text4.Handle(), form.Text5.Handle()}) {
        EXPECT_TRUE(IsWindowEnabled(enabled));
    }

    // A fixed single border with a close box, no minimize or maximize box,
    // in the topmost band.
    const LONG_PTR style = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_NE(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_NE(GetClassLongPtrW(form.Handle(), GCLP_HICON), 0);
    // The results and the bank in multi-line boxes of the program's own
    // with a vertical scroll bar; the keyword box one line.
    for (const HWND box : {form.Text4.Handle(), form.Text5.Handle()}) {
        EXPECT_NE(GetWindowLongPtrW(box, GWL_STYLE) & WS_VSCROLL, 0);
        wchar_t className[64] = {};
        GetClassNameW(box, className, 64);
        EXPECT_EQ(std::wstring(className), ExactTextView::kWindowClass);
    }
    EXPECT_EQ(GetWindowLongPtrW(form.Text1.Handle(), GWL_STYLE) & ES_MULTILINE, 0);
    // Only the bank box takes dropped files.
    EXPECT_NE(GetWindowLongPtrW(form.Text5.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    EXPECT_EQ(GetWindowLongPtrW(form.Text4.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

    EXPECT_FALSE(form.Timer1Running);
    EXPECT_EQ(form.Form().BankPromptCleared, 0);
    EXPECT_TRUE(form.Form().Hooker->HookState());
}

TEST_F(Form1WindowTest, PlacesTheWindowAndItsControlsInTwipsAtTheWindowsDpi)
{
    // The numbers are stated here, not read from the program's own table, so
    // that a wrong entry there fails.
    const TwipsScale scale = Scale();
    RECT client{};
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, scale.X(11715));
    EXPECT_EQ(client.bottom, scale.Y(4305));
    RECT frame{};
    GetWindowRect(form.Handle(), &frame);
    EXPECT_EQ(frame.left, scale.X(5970));
    EXPECT_EQ(frame.top, scale.Y(1035));

    constexpr TwipsRect kFrame2{8760, 0, 2895, 495};
    constexpr TwipsRect kFrame1[2] = {{0, 3480, 6135, 735}, {6240, 3480, 5415, 735}};

    const struct {
        const char* what;
        HWND control;
        RECT expected;
    } cases[] = {
        {"Text1", form.Text1.Handle(), Expected({1200, 120, 6495, 375})},
        {"Command1", form.Command1, Expected({7800, 120, 855, 375})},
        {"Text4", form.Text4.Handle(), Expected({1200, 600, 7455, 2895})},
        {"Text5", form.Text5.Handle(), Expected({8760, 600, 2895, 2895})},
        {"Frame2", form.Frame2, Expected(kFrame2)},
        {"Label3", form.Label3, Expected({60, 190, 2895, 375}, kFrame2)},
        {"Image1(0)", form.Image1[0], Expected({240, 600, 930, 525})},
        {"Image1(1)", form.Image1[1], Expected({240, 1320, 930, 525})},
        {"Label2(0)", form.Label2[0], Expected({480, 680, 495, 495})},
        {"Label2(1)", form.Label2[1], Expected({480, 1410, 495, 495})},
        {"Image2(1)", form.Image2[1], Expected({120, 2160, 1095, 1110})},
        {"Frame1(0)", form.Frame1[0], Expected(kFrame1[0])},
        {"Frame1(1)", form.Frame1[1], Expected(kFrame1[1])},
        {"Check1(0)", form.Check1[0], Expected({120, 240, 1095, 375}, kFrame1[0])},
        {"Check1(1)", form.Check1[1], Expected({1320, 240, 1095, 375}, kFrame1[0])},
        {"Check1(2)", form.Check1[2], Expected({3720, 240, 2295, 375}, kFrame1[0])},
        {"Check1(3)", form.Check1[3], Expected({2520, 240, 1095, 375}, kFrame1[0])},
        {"Label1(0)", form.Label1[0], Expected({120, 340, 1455, 255}, kFrame1[1])},
        {"Label1(1)", form.Label1[1], Expected({2520, 360, 1455, 255}, kFrame1[1])},
    };
    for (const auto& c : cases) {
        ExpectPlace(PlaceOf(c.control), c.expected, c.what);
    }
    // A closed combo box is as high as its text: only its place and width.
    constexpr TwipsRect kCombo1[2] = {{1560, 310, 735, 300}, {3720, 310, 1575, 300}};
    for (std::size_t index = 0; index < form.Combo1.size(); ++index) {
        const RECT place = PlaceOf(form.Combo1[index]);
        const RECT expected = Expected(kCombo1[index], kFrame1[1]);
        EXPECT_EQ(place.left, expected.left);
        EXPECT_EQ(place.top, expected.top);
        EXPECT_EQ(place.right, expected.right);
    }
}

TEST_F(Form1WindowTest, ShowsThePicturesAndItsTextsInAFontForChinese)
{
    const TwipsScale scale = Scale();
    const auto pictureSize = [](HWND control) {
        BITMAP bitmap{};
        const auto picture = reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
        GetObjectW(picture, sizeof bitmap, &bitmap);
        return std::make_pair(bitmap.bmWidth, bitmap.bmHeight);
    };
    // 62 x 35 and 73 x 74 pixels at 96 DPI.
    EXPECT_EQ(pictureSize(form.Image1[0]), std::make_pair(static_cast<LONG>(scale.X(930)), static_cast<LONG>(scale.Y(525))));
    EXPECT_EQ(pictureSize(form.Image1[1]), pictureSize(form.Image1[0]));
    EXPECT_EQ(pictureSize(form.Image2[1]), std::make_pair(static_cast<LONG>(scale.X(1095)), static_cast<LONG>(scale.Y(1110))));

    // Wine here has neither Microsoft YaHei nor SimSun, only the CJK font of
    // the Linux build.
    EXPECT_EQ(form.FontFamily(), L"WenQuanYi Micro Hei");
    for (const HWND control :
         {form.Text1.Handle(), form.Text4.Handle(), form.Text5.Handle(), form.Check1[2], form.Combo1[1]}) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(std::wstring(font.lfFaceName), form.FontFamily());
    }
}

TEST_F(Form1WindowTest, TheBoxesKeepTheirTextExactly)
{
    const std::u16string text = u"北京\r\nlone\rcarriage\nreturn\r\n\r\n";
    for (ExactTextView* box : {&form.Text1, &form.Text4, &form.Text5}) {
        box->SetText(text);
        EXPECT_EQ(std::u16string(box->Text()), text);
        EXPECT_EQ(ControlText(box->Handle()), text) << "the control itself";
    }
    // Text the user put into the control is read from it.
    SetControlText(form.Text5.Handle(), u"pasted\r\nbank");
    EXPECT_EQ(form.Text5.Text(), u"pasted\r\nbank");
}

TEST_F(Form1WindowTest, EveryChangeOfABoxCountsWhoeverMadeIt)
{
    // The program, the user and other programs change each box.
    for (ExactTextView* box : {&form.Text1, &form.Text4, &form.Text5}) {
        const std::uint64_t before = box->ChangeCount();
        box->SetText(u"set by the program");
        EXPECT_GT(box->ChangeCount(), before);
        const std::uint64_t afterSet = box->ChangeCount();
        box->SetText(u"set by the program");
        EXPECT_EQ(box->ChangeCount(), afterSet) << "the same text again changes nothing";
        SendMessageW(box->Handle(), WM_CHAR, 'x', 0);
        EXPECT_GT(box->ChangeCount(), afterSet) << "typed by the user";
        EXPECT_NE(box->Text().find(u'x'), std::u16string_view::npos);
        const std::uint64_t afterTyping = box->ChangeCount();
        SetControlText(box->Handle(), u"set by another program");
        EXPECT_GT(box->ChangeCount(), afterTyping) << "set by another program";
    }
}

TEST_F(Form1WindowTest, SearchListsTheMatchingBankLinesInTheResultsBox)
{
    SetControlText(form.Text5.Handle(), u"xabx\r\nyy\r\nab");
    SetControlText(form.Text1.Handle(), u"ab");
    SendMessageW(form.Command1, BM_CLICK, 0, 0);
    EXPECT_EQ(ControlText(form.Text4.Handle()), u"xabx\r\n" + kRule + u"\r\nab\r\n" + kRule + u"\r\n");

    // The prompts themselves are searched: nothing matches.
    SetControlText(form.Text5.Handle(), u"文本或文件：\r\n");
    SetControlText(form.Text1.Handle(), u"关键词");
    SendMessageW(form.Command1, BM_CLICK, 0, 0);
    EXPECT_EQ(ControlText(form.Text4.Handle()), u"");

    // An empty bank box leaves the results as they are.
    SetControlText(form.Text4.Handle(), u"kept");
    SetControlText(form.Text5.Handle(), u"");
    SendMessageW(form.Command1, BM_CLICK, 0, 0);
    EXPECT_EQ(ControlText(form.Text4.Handle()), u"kept");
}

TEST_F(Form1WindowTest, ClosingUnloadsTakesTheHooksDownAndDestroysTheWindow)
{
    ASSERT_NE(mHook::hJournalHook, nullptr);
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(form.Exists());
    EXPECT_EQ(mHook::hJournalHook, nullptr);
    EXPECT_EQ(mHook::hGetMessageHook, nullptr);
    EXPECT_FALSE(form.Form().Hooker);
}

} // namespace
