// The search window with real widgets: its layout and texts as it opens, its
// focus order, and the Search button.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "search_window/qt/form1_window.h"
#include "search_window/twips.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_window_attacher.h"

namespace {

const std::u16string kRule(64, u'-');

// The window on a desktop of bookkeeping only: these tests look at the
// window itself, not at what it asks of the desktop.
class Form1Test : public ::testing::Test {
protected:
    FakeDesktop desktop;
    FakeClipboard clipboard;
    FakeWindowAttacher windows{desktop};
    Form1Window form{desktop, windows, clipboard};
};

TwipsScale ScaleOf(const QWidget& window)
{
    return TwipsScale{window.screen()->logicalDotsPerInchX(), window.screen()->logicalDotsPerInchY()};
}

TEST_F(Form1Test, OpensWithItsPromptsAndFieldsAtTheirStart)
{
    EXPECT_EQ(form.windowTitle(), "QLookup");
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(form.Text1->Text(), u"关键词");
    EXPECT_EQ(form.Text4->Text(), u"结果如下：\r\n");
    EXPECT_EQ(form.Text5->Text(), u"文本或文件：\r\n");
    EXPECT_EQ(form.Image2[1]->pixmap().size(), QSize(73, 74));
    EXPECT_EQ(form.Image1[0]->pixmap().size(), QSize(62, 35));

    EXPECT_EQ(form.Form().DragStartX, 0.0f);
    EXPECT_EQ(form.Form().DragStartY, 0.0f);
    EXPECT_EQ(form.Form().SmearDetected, 0);
    EXPECT_TRUE(form.Form().DroppedFilePath.empty());
    EXPECT_EQ(form.Form().BankPromptCleared, 0);
}

TEST_F(Form1Test, PlacesControlsInTwipsAtTheScreensLogicalDpi)
{
    const TwipsScale twips = ScaleOf(form);
    const auto Rect = [&twips](int left, int top, int width, int height) {
        return QRect(twips.X(left), twips.Y(top), twips.X(width), twips.Y(height));
    };
    EXPECT_EQ(form.size(), QSize(twips.X(11715), twips.Y(4305)));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.pos(), QPoint(twips.X(5970), twips.Y(1035)));
    EXPECT_EQ(form.Text1->geometry(), Rect(1200, 120, 6495, 375));
    EXPECT_EQ(form.Text4->geometry(), Rect(1200, 600, 7455, 2895));
    EXPECT_EQ(form.Text5->geometry(), Rect(8760, 600, 2895, 2895));
    EXPECT_EQ(form.Label3->geometry(), Rect(60, 190, 2895, 375));
    EXPECT_EQ(form.Label3->parentWidget(), form.Frame2);
    EXPECT_EQ(form.Check1[2]->geometry(), Rect(3720, 240, 2295, 375));
    EXPECT_EQ(form.Check1[2]->parentWidget(), form.Frame1[0]);
    EXPECT_EQ(form.Image2[1]->geometry(), Rect(120, 2160, 1095, 1110));
}

TEST_F(Form1Test, HasAFixedBorderWithoutMinimizeOrMaximizeButton)
{
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
}

TEST_F(Form1Test, FocusStartsInTheKeywordBoxAndTabFollowsTheOrder)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Text1; }));

    const std::vector<QWidget*> order = {form.Command1, form.Text4, form.Text5, form.Text1};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == next; }))
            << "focus is on " << qPrintable(QApplication::focusWidget()->metaObject()->className());
    }
}

TEST_F(Form1Test, SearchWithBothPromptsFindsNothingAndEmptiesResults)
{
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), u"");
}

TEST_F(Form1Test, SearchWithEmptyKeywordListsEveryNonEmptyBankLine)
{
    form.Text1->SetText(u"");
    form.Text5->SetText(u"q1\ta1\r\n\r\nq2\ta2\r\n");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), u"q1\ta1\r\n" + kRule + u"\r\nq2\ta2\r\n" + kRule + u"\r\n");
}

TEST_F(Form1Test, SearchWithEmptyBankLeavesResultsAsTheyWere)
{
    form.Text1->SetText(u"a");
    form.Text5->SetText(u"");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), u"结果如下：\r\n");
}

TEST_F(Form1Test, SearchUsesTheTypedKeyword)
{
    form.Text5->SetText(u"苹果\tapple\r\n香蕉\tbanana\r\n苹果派\tapple pie");
    form.Text1->SelectAll();
    QTest::keyClicks(form.Text1, "pie");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), u"苹果派\tapple pie\r\n" + kRule + u"\r\n");
}

// The results are the program's to rewrite at every search (a polling tick
// rewrites them ten times a second): none piles up as an undo step, and
// Ctrl+Z never brings an earlier result or the prompt back. What the user
// types there is undone as in any box, until the next search.
TEST_F(Form1Test, TheResultsBoxKeepsNoHistoryOfTheProgramsText)
{
    const auto pressUndo = [this] { QTest::keyClick(form.Text4, Qt::Key_Z, Qt::ControlModifier); };
    pressUndo();
    EXPECT_EQ(form.Text4->Text(), u"结果如下：\r\n");

    form.Text5->SetText(u"apple\r\nbanana\r\napple pie");
    const std::u16string pies = u"apple pie\r\n" + kRule + u"\r\n";
    for (const char* keyword : {"apple", "pie"}) {
        form.Text1->SelectAll();
        QTest::keyClicks(form.Text1, keyword);
        QTest::mouseClick(form.Command1, Qt::LeftButton);
    }
    ASSERT_EQ(form.Text4->Text(), pies);
    EXPECT_FALSE(form.Text4->CanUndo());
    pressUndo();
    EXPECT_EQ(form.Text4->Text(), pies);

    QTest::keyClicks(form.Text4, "note");
    ASSERT_EQ(form.Text4->Text(), u"note" + pies);
    pressUndo();
    EXPECT_EQ(form.Text4->Text(), pies);
    QTest::keyClicks(form.Text4, "note");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), pies);
    EXPECT_FALSE(form.Text4->CanUndo());
}

TEST_F(Form1Test, EnterInTheKeywordBoxSearchesAsTheButtonDoes)
{
    form.Text5->SetText(u"苹果\tapple\r\n香蕉\tbanana");
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        form.Text4->SetText(u"");
        form.Text1->SetText(u"香蕉");
        QTest::keyClick(form.Text1, enter);
        EXPECT_EQ(form.Text4->Text(), u"香蕉\tbanana\r\n" + kRule + u"\r\n");
        EXPECT_EQ(form.Text1->Text(), u"香蕉") << "the keyword takes no line break";
    }
}

// A bank of 200,000 lines, one of them longer than the results box lays out
// in one piece.
std::u16string LargeBankWithALongLine()
{
    std::u16string bank;
    for (int line = 0; line < 200000; ++line) {
        const std::string number = std::to_string(line);
        bank += u"第" + std::u16string(number.begin(), number.end()) + u"题\t答案\r\n";
        if (line == 1000)
            bank += std::u16string(3 * LinePieces::kPieceUnits, u'长') + u"答案\r\n";
    }
    return bank;
}

// Searches in slices of one stretch each, as a slow machine would, and
// waits for the results box to change.
void SearchUntilShown(Form1Window& form)
{
    const quint64 changes = form.Text4->ChangeCount();
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Text4->ChangeCount() != changes; }, 60000));
}

// The results box takes a large result with the lines the search noted:
// they are those of its text, and it scrolls through them as a box that
// found them itself does, the long line in pieces included. A search
// started while another is under way replaces it.
TEST_F(Form1Test, ALargeResultComesWithItsLinesAndScrollsAsAnyText)
{
    form.Form().SetSearchSliceLength(std::chrono::milliseconds(0));
    form.Text5->SetText(LargeBankWithALongLine());
    form.Text1->SetText(u"");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    ASSERT_TRUE(form.Form().SearchUnderWay());
    form.Text1->SetText(u"答案");
    SearchUntilShown(form);
    EXPECT_FALSE(form.Form().SearchUnderWay());

    const std::u16string& result = form.Text4->Text();
    ASSERT_EQ(form.Text4->Lines().LineCount(), 2 * 200001 + 1u);
    const LineIndex found(result);
    for (std::size_t line = 0; line < found.LineCount(); ++line)
        ASSERT_EQ(form.Text4->Lines().LineEnd(line), found.LineEnd(line)) << "line " << line;

    form.Text4->setFocus();
    QTest::keyClick(form.Text4, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(form.Text4->viewport()->rect().contains(form.Text4->PositionRect(result.size())));
    EXPECT_GT(form.Text4->TopLine(), found.LineCount() - 100);

    // The same text, its lines found by the box itself.
    const int scrollRange = form.Text4->verticalScrollBar()->maximum();
    const std::u16string copy = result;
    form.Text4->SetText(u"");
    form.Text4->SetText(copy);
    EXPECT_EQ(scrollRange, form.Text4->verticalScrollBar()->maximum());
}

TEST_F(Form1Test, CtrlTabTypesATabInTheMultiLineBoxesWhileTabMovesTheFocus)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const auto& [box, next] : {std::pair<TextView*, QWidget*>{form.Text4, form.Text5}, {form.Text5, form.Text1}}) {
        box->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box; }));
        box->SetText(u"q1answer");
        box->SetSelection(2, 2);
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(box->Text(), u"q1\tanswer");
        EXPECT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == next; }));
        EXPECT_EQ(box->Text(), u"q1\tanswer");
    }
    // The keyword box is one line: a tab is no keystroke of its own there.
    form.Text1->SetText(u"key");
    QTest::keyClick(form.Text1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.Text1->Text(), u"key");
}

} // namespace

// The window's own timer and close box reach the behaviour.
TEST_F(Form1Test, ASmearStartsTheTimerWhoseTicksFillTheKeywordBox)
{
    desktop.keysDown = {VK_LBUTTON};
    for (const auto& [message, x] : {std::pair{WM_LBUTTONDOWN, 100}, {WM_MOUSEMOVE, 120}}) {
        EVENTMSG record{message, static_cast<UINT>(x), 200, 0, 0};
        desktop.DeliverRecord(record);
    }
    desktop.keysDown.clear();
    EVENTMSG release{WM_LBUTTONUP, 120, 200, 0, 0};
    desktop.DeliverRecord(release);
    ASSERT_TRUE(form.Timer1.isActive());

    clipboard.text = u"France";
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Text1->Text() == u"France"; }, 5000));
}

TEST_F(Form1Test, ClosingTheWindowTakesTheHooksDown)
{
    ASSERT_EQ(desktop.InstalledHookCount(), 2u);
    form.close();
    EXPECT_EQ(desktop.InstalledHookCount(), 0u);
    EXPECT_EQ(form.Form().Hooker, nullptr);
}
