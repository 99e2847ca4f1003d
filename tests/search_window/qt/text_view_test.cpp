// What a user expects of a text box, on the real boxes: the caret and the
// keys that move it, the scroll bar that counts lines, lines far longer than
// the box, the mouse (click, double and triple click), the context menu, an
// input method's pre-edit and commit, and what assistive technologies read.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QInputMethod>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "search_window/text/line_pieces.h"
#include "search_window/qt/multi_line_text_box.h"
#include "search_window/qt/single_line_text_box.h"
#include "search_window/qt/text_marks.h"

namespace {

std::u16string NumberedLines(int count, std::u16string_view lineBreak = u"\r\n")
{
    std::u16string text;
    for (int line = 0; line < count; ++line) {
        if (line > 0)
            text += lineBreak;
        const std::string number = std::to_string(line);
        text += u"line " + std::u16string(number.begin(), number.end());
    }
    return text;
}

class MultiLineBox : public ::testing::Test {
protected:
    MultiLineBox() { box.resize(220, 120); }

    std::size_t CaretLine() const { return box.Lines().LineOf(box.CaretPosition()); }
    std::size_t CaretColumn() const { return box.CaretPosition() - box.Lines().LineStart(CaretLine()); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&box, key, modifiers); }

    MultiLineTextBox box;
};

TEST_F(MultiLineBox, ArrowsStepOverALineBreakAndASurrogatePairAtOnce)
{
    box.SetText(u"ab\r\n\U0001F600c");
    box.SetSelection(2, 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(box.CaretPosition(), 4u);
    Key(Qt::Key_Right);
    EXPECT_EQ(box.CaretPosition(), 6u);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(box.CaretPosition(), 2u);
    // Nothing puts the caret between the CR and the LF.
    box.SetSelection(3, 3);
    EXPECT_EQ(box.CaretPosition(), 4u);
}

TEST_F(MultiLineBox, UpAndDownKeepTheColumnHomeAndEndGoToTheLineEnds)
{
    box.SetText(u"abcdefghij\r\nab\r\nabcdefghij");
    box.SetSelection(7, 7);
    Key(Qt::Key_Down);
    EXPECT_EQ(CaretLine(), 1u);
    EXPECT_EQ(CaretColumn(), 2u);  // the short line's end
    Key(Qt::Key_Down);
    EXPECT_EQ(CaretLine(), 2u);
    EXPECT_EQ(CaretColumn(), 7u);  // back in the column it came from
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(box.SelectedText(), u"\r\nabcdefg");
    Key(Qt::Key_Home);
    EXPECT_EQ(CaretColumn(), 0u);
    EXPECT_EQ(CaretLine(), 1u);
    Key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(box.SelectedText(), u"ab");
}

// Chinese text wraps between any two characters, so the end of a row is the
// start of the next; the caret put at a row's end stays on that row.
TEST_F(MultiLineBox, TheCaretAtTheEndOfARowWrappedInsideChineseTextStaysOnThatRow)
{
    const std::u16string verse = u"日出东方，哪边升起？江南好风景旧曾谙日出江花红胜火春来江水绿如蓝能不忆江南";
    box.SetText(verse + verse + verse + verse);
    const int firstRow = box.PositionRect(0).top();
    std::size_t rowEnd = 1;
    while (rowEnd < box.Text().size() && box.PositionRect(rowEnd).top() == firstRow)
        ++rowEnd;
    ASSERT_LT(rowEnd, box.Text().size());
    const auto caretRect = [this] { return box.PositionRect(box.Caret()); };
    const auto expectAtEndOfFirstRow = [&](const char* how) {
        EXPECT_EQ(box.CaretPosition(), rowEnd) << how;
        EXPECT_EQ(caretRect().top(), firstRow) << how;
        EXPECT_GT(caretRect().left(), box.PositionRect(rowEnd - 1).left()) << how;
    };

    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(box.viewport()->width() - 2, firstRow + 3));
    expectAtEndOfFirstRow("click right of the row");
    Key(Qt::Key_Home);
    EXPECT_EQ(box.CaretPosition(), 0u);
    Key(Qt::Key_End);
    expectAtEndOfFirstRow("End");
    Key(Qt::Key_End);
    expectAtEndOfFirstRow("a second End");
    Key(Qt::Key_Home);
    Key(Qt::Key_End, Qt::ShiftModifier);
    expectAtEndOfFirstRow("Shift+End");
    EXPECT_EQ(box.SelectedText(), box.Text().substr(0, rowEnd));
    // From there the next row is one row down, and Right goes on into it.
    Key(Qt::Key_Down);
    EXPECT_GT(caretRect().top(), firstRow);
    Key(Qt::Key_End);
    Key(Qt::Key_Up);
    expectAtEndOfFirstRow("Up from the next row's end");
    Key(Qt::Key_Right);
    EXPECT_EQ(box.CaretPosition(), rowEnd + 1);
}

TEST_F(MultiLineBox, TheScrollBarCountsLinesAndFollowsTheCaret)
{
    box.SetText(NumberedLines(1000));
    QScrollBar* bar = box.verticalScrollBar();
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 1000);
    bar->setValue(500);
    EXPECT_EQ(box.TopLine(), 500u);

    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.CaretPosition(), box.Text().size());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(box.viewport()->rect().contains(box.PositionRect(box.CaretPosition())));

    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(box.TopLine(), 0u);
    const int page = bar->pageStep();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(CaretLine(), static_cast<std::size_t>(page - 1));
    EXPECT_GT(box.TopLine(), 0u);
}

// A bank whose breaks are all LF alone is one line of a few hundred thousand
// units; the box shows it, scrolls through it and edits it like any other.
TEST_F(MultiLineBox, ALineOfAMillionUnitsShowsScrollsAndEdits)
{
    const std::u16string bank = NumberedLines(100000, u"\n");
    box.SetText(bank);
    EXPECT_EQ(box.Lines().LineCount(), 1u);
    EXPECT_GT(box.verticalScrollBar()->maximum(), 100);
    box.grab();
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(box.viewport()->rect().contains(box.PositionRect(box.CaretPosition())));
    QTest::keyClicks(&box, "!");
    EXPECT_EQ(box.Text(), bank + u"!");
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    box.grab();
    EXPECT_EQ(box.TopLine(), 0u);
}

// Such a line is laid out a piece at a time; a piece starts where a
// character does, never between a letter and its accent or inside a pair.
TEST_F(MultiLineBox, ALongLineIsCutIntoPiecesBetweenCharacters)
{
    const std::size_t cut = LinePieces::kPieceUnits;
    const std::u16string kClusters[] = {u"e\u0301", u"\U0001F600", u"\U0001F1E8\U0001F1F3", u"a\u0301\u0323"};
    for (const std::u16string& cluster : kClusters) {
        const std::size_t clusterStart = cut - 1;
        box.SetText(std::u16string(clusterStart, u'a') + cluster + u"z");
        box.SetSelection(clusterStart, clusterStart);
        const QRect before = box.PositionRect(clusterStart);
        const QRect after = box.PositionRect(clusterStart + cluster.size());
        EXPECT_EQ(after.top(), before.top()) << cluster.size();
        EXPECT_GT(after.left(), before.left()) << cluster.size();
    }
}

TEST_F(MultiLineBox, ClicksPlaceTheCaretAndSelectWordsAndLines)
{
    box.SetText(u"hello world\r\nsecond\rline");
    QWidget* view = box.viewport();
    QTest::mouseClick(view, Qt::LeftButton, {}, box.PositionRect(8).topLeft() + QPoint(0, 3));
    EXPECT_EQ(box.CaretPosition(), 8u);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, box.PositionRect(2).topLeft() + QPoint(0, 3));
    EXPECT_EQ(box.SelectedText(), u"llo wo");

    const QPoint onWorld = box.PositionRect(7).topLeft() + QPoint(2, 3);
    QTest::mouseDClick(view, Qt::LeftButton, {}, onWorld);
    EXPECT_EQ(box.SelectedText(), u"world");
    QTest::mouseClick(view, Qt::LeftButton, {}, onWorld);
    EXPECT_EQ(box.SelectedText(), u"hello world");

    // A lone CR is part of its line.
    QTest::mouseClick(view, Qt::LeftButton, {}, box.PositionRect(14).topLeft() + QPoint(2, 3));
    QTest::mouseDClick(view, Qt::LeftButton, {}, box.PositionRect(14).topLeft() + QPoint(2, 3));
    QTest::mouseClick(view, Qt::LeftButton, {}, box.PositionRect(14).topLeft() + QPoint(2, 3));
    EXPECT_EQ(box.SelectedText(), u"second\rline");
}

TEST_F(MultiLineBox, TheContextMenuOffersWhatAppliesInTheWindowsEditBoxWords)
{
    box.SetText(u"one\ntwo");
    // An item's words without its access key's mark and its shortcut.
    const auto wordsOf = [](const QAction* action) { return action->text().remove(u'&').section(u'\t', 0, 0); };
    const auto actionNamed = [&wordsOf](QMenu& menu, const QString& name) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (wordsOf(action) == name)
                return action;
        }
        return nullptr;
    };
    std::unique_ptr<QMenu> menu = box.CreateContextMenu();
    QStringList words;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            words << action->text().section(u'\t', 0, 0);
    }
    ASSERT_EQ(words, QStringList({QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                                  QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除(&D)"),
                                  QStringLiteral("全选(&A)")}));

    EXPECT_FALSE(actionNamed(*menu, "复制(C)")->isEnabled());
    EXPECT_TRUE(actionNamed(*menu, "撤消(U)")->isEnabled());  // the text set is a step
    EXPECT_FALSE(actionNamed(*menu, "重做(R)")->isEnabled());
    actionNamed(*menu, "全选(A)")->trigger();
    EXPECT_EQ(box.SelectedText(), u"one\ntwo");

    menu = box.CreateContextMenu();
    ASSERT_TRUE(actionNamed(*menu, "剪切(T)")->isEnabled());
    actionNamed(*menu, "剪切(T)")->trigger();
    EXPECT_EQ(box.Text(), u"");
    menu = box.CreateContextMenu();
    ASSERT_TRUE(actionNamed(*menu, "撤消(U)")->isEnabled());
    actionNamed(*menu, "粘贴(P)")->trigger();
    EXPECT_EQ(box.Text(), u"one\ntwo");  // the box's own copy, exact
}

// A paste source whose owner answers when the test says so.
class LatePasteSource final : public BoxPasteSource {
public:
    void RequestPasteText(QClipboard::Mode, QObject*, std::function<void(std::u16string)> done) override
    {
        pastes.push_back(std::move(done));
    }
    void RequestOffersText(QObject*, std::function<void(bool)> answer) override { offers.push_back(std::move(answer)); }

    std::vector<std::function<void(std::u16string)>> pastes;
    std::vector<std::function<void(bool)>> offers;
};

TEST_F(MultiLineBox, TextThatComesLateGoesWhereTheUserPastedUnlessTheBoxWasEditedSince)
{
    LatePasteSource source;
    box.SetPasteSource(source);
    box.SetText(u"one two");
    box.SetSelection(4, 7);
    box.Paste();
    box.SetSelection(0, 0);  // moving the caret is no edit
    source.pastes.at(0)(u"2\r\n");
    EXPECT_EQ(box.Text(), u"one 2\r\n");
    EXPECT_EQ(box.CaretPosition(), 7u);

    box.Paste();
    QTest::keyClicks(&box, "x");
    source.pastes.at(1)(u"late");
    EXPECT_EQ(box.Text(), u"one 2\r\nx");

    // The later of two pastes counts.
    box.Paste();
    box.SetSelection(0, 0);
    box.Paste();
    source.pastes.at(2)(u"first");
    EXPECT_EQ(box.Text(), u"one 2\r\nx");
    source.pastes.at(3)(u"second");
    EXPECT_EQ(box.Text(), u"secondone 2\r\nx");

    // The menu's Paste waits for the owner's word.
    std::unique_ptr<QMenu> menu = box.CreateContextMenu();
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("粘贴")))
            paste = action;
    }
    ASSERT_NE(paste, nullptr);
    EXPECT_FALSE(paste->isEnabled());
    source.offers.at(0)(true);
    EXPECT_TRUE(paste->isEnabled());
}

TEST_F(MultiLineBox, AnInputMethodComposesAtTheCaretAndCommits)
{
    box.SetText(u"q1\r\n答案 here");
    box.SetSelection(7, 7);
    const QRect caretBefore = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(box.inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf16(u"答案 here"));
    EXPECT_EQ(box.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);

    QInputMethodEvent compose("zhongwen", {{QInputMethodEvent::Cursor, 8, 1, {}}});
    QApplication::sendEvent(&box, &compose);
    EXPECT_EQ(box.Text(), u"q1\r\n答案 here");
    EXPECT_GT(box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), caretBefore.left());
    EXPECT_EQ(box.Preedit().text, QString("zhongwen"));

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf16(u"中文"));
    QApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.Text(), u"q1\r\n答案 中文here");
    EXPECT_TRUE(box.Preedit().text.isEmpty());
    EXPECT_EQ(box.CaretPosition(), 9u);
}

// The input method is told where the caret went as the composition grows,
// so its candidate list follows; a composition that wraps has its caret on
// the row where it is; a click elsewhere ends the composition before the
// caret moves (with no input method to commit it, nothing goes in).
TEST_F(MultiLineBox, ACompositionKeepsTheInputMethodAtItsCaretAndEndsOnAClickElsewhere)
{
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus(Qt::OtherFocusReason);
    box.SetText(u"日出");
    box.SetSelection(2, 2);
    const QRect caretBefore = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QSignalSpy told(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged);

    const QString pinyin = "zhongguorenmindaxuezhongguorenmin";
    QInputMethodEvent compose(pinyin, {{QInputMethodEvent::Cursor, static_cast<int>(pinyin.size()), 1, {}}});
    QApplication::sendEvent(&box, &compose);
    EXPECT_GT(told.count(), 0);
    // The pre-edit text wraps; its caret is on the row below, where the box
    // draws it, and the input method hears of it in the box's coordinates.
    const QRect caretComposing = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_GT(caretComposing.top(), caretBefore.top());
    EXPECT_EQ(caretComposing, box.PositionRect(box.Caret()).translated(box.viewport()->pos()));

    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.PositionRect(0).center());
    EXPECT_TRUE(box.Preedit().text.isEmpty());
    EXPECT_EQ(box.Text(), u"日出");
    EXPECT_EQ(box.CaretPosition(), 0u);
}

TEST_F(MultiLineBox, AssistiveTechnologiesReadAndEditTheExactText)
{
    box.SetText(u"q1\ta1\r\nlone\rcr");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().multiLine);
    EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromUtf16(u"q1\ta1\r\nlone\rcr"));

    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 14);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(9, QAccessible::LineBoundary, &start, &end), QString::fromUtf16(u"lone\rcr"));
    EXPECT_EQ(start, 7);
    text->setSelection(0, 2, 5);
    EXPECT_EQ(box.SelectedText(), u"\ta1");

    ASSERT_NE(accessible->editableTextInterface(), nullptr);
    accessible->editableTextInterface()->insertText(7, "new ");
    EXPECT_EQ(box.Text(), u"q1\ta1\r\nnew lone\rcr");
}

// A character that merely looks like a mark stays itself.
TEST_F(MultiLineBox, ATypedControlPictureIsNoMark)
{
    box.SetText(u"");
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x240A)));
    QApplication::sendEvent(&box, &typed);
    EXPECT_EQ(box.Text(), u"\u240A");
    EXPECT_FALSE(IsMarkUnit(0x240A));
    EXPECT_TRUE(IsMarkUnit(u'\n') && IsMarkUnit(u'\r') && IsMarkUnit(0x2028) && !IsMarkUnit(u'\t'));
}

// The keyword box scrolls by a place in the text, so a keyword of tens of
// MB is shown, scrolled and edited without laying it all out.
TEST(SingleLineTextBox, ALongKeywordScrollsToTheCaret)
{
    SingleLineTextBox box;
    box.resize(200, 30);
    const std::u16string keyword = NumberedLines(200000, u"\n");
    box.SetText(keyword);
    box.grab();
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_GT(box.ScrollPosition(), keyword.size() - 1000);
    EXPECT_TRUE(box.viewport()->rect().contains(box.PositionRect(box.CaretPosition()).center()));
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(box.Text(), keyword + u"x");
    QTest::keyClick(&box, Qt::Key_Home);
    EXPECT_EQ(box.ScrollPosition(), 0u);
    box.grab();
}

} // namespace
