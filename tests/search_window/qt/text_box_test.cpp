// The text boxes with real widgets: what the program sets reads back
// exactly, line breaks of every kind included; lines are split at CR LF
// alone, a lone CR or LF shows inside its line; what the user types or
// pastes from another application reads back with CR LF line breaks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QUrl>

#include "search_window/qt/multi_line_text_box.h"
#include "search_window/qt/single_line_text_box.h"

namespace {

// Texts whose line breaks a view could lose or change.
const std::u16string kExactTexts[] = {
    u"",
    u"a\r\nb",
    u"a\rb",
    u"a\nb",
    u"\r\n",
    u"\r",
    u"\n",
    u"\r\r\n\n",
    u"\n\r",
    u"结果如下：\r\n",
    u"a\r\n\r\n",
    u"nbsp\u00A0ls\u2028ps\u2029end",
    std::u16string(u"nul\0tab\tend", 11),
};

void MoveCaretToEnd(TextView& box)
{
    box.SetSelection(box.Text().size(), box.Text().size());
}

// What the user sees as a line is what the search takes as a line.
TEST(MultiLineTextBox, BreaksLinesAtCrLfAloneAndShowsLoneBreaksInTheirLine)
{
    MultiLineTextBox box;
    box.resize(400, 200);
    box.SetText(u"a\r\nb\rc\nd");
    EXPECT_EQ(box.Lines().LineCount(), 2u);
    const int firstRow = box.PositionRect(0).top();
    const int secondRow = box.PositionRect(3).top();
    EXPECT_GT(secondRow, firstRow);
    for (std::size_t position = 3; position <= 8; ++position)
        EXPECT_EQ(box.PositionRect(position).top(), secondRow) << "position " << position;
    // Each mark takes room in its row.
    EXPECT_GT(box.PositionRect(5).left(), box.PositionRect(4).left());
}

TEST(MultiLineTextBox, ReadsBackAHundredThousandLineBankExactly)
{
    std::u16string bank;
    for (int i = 0; i < 100000; ++i) {
        if (i > 0)
            bank += u"\r\n";
        bank += u"第" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"题\t答案";
        bank += i % 7 == 0 ? u"\n" : u"";
        bank += i % 11 == 0 ? u"\r" : u"";
    }
    MultiLineTextBox box;
    box.SetText(bank);
    EXPECT_EQ(box.Text(), bank);
    EXPECT_EQ(box.Lines().LineCount(), 100000u);
}

TEST(MultiLineTextBox, TypedLineBreakReadsBackAsCrLf)
{
    MultiLineTextBox box;
    box.SetText(u"ab");
    MoveCaretToEnd(box);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "c");
    EXPECT_EQ(box.Text(), u"ab\r\nc");
}

// The text a paste hands over once the lines of a large one are found on a
// pool thread.
void LetALargePasteArrive()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

// A paste of a million units or more has its lines found off the GUI
// thread: it goes in whole, in the middle of a text too, with every line
// where it is; one that arrives after the box was edited is dropped.
TEST(MultiLineTextBox, ALargePasteGoesInWithItsLinesUnlessTheBoxWasEditedMeanwhile)
{
    QString pasted;
    std::u16string pastedCrLf;
    for (int line = 0; pasted.size() < 1200 * 1000; ++line) {
        pasted += QString("q%1\ta\n").arg(line);
        pastedCrLf += QString("q%1\ta\r\n").arg(line).toStdU16String();
    }
    QApplication::clipboard()->setText(pasted);
    MultiLineTextBox box;
    box.SetText(u"before\rafter");
    box.SetSelection(7, 7);
    box.Paste();
    LetALargePasteArrive();
    // Pairs at both ends of the paste: the lone CR before it and its last LF
    // (now CR LF) next to the text after it.
    const std::u16string expected = u"before\r" + pastedCrLf + u"after";
    ASSERT_EQ(box.Text(), expected);
    const LineIndex lines(expected);
    ASSERT_EQ(box.Lines().LineCount(), lines.LineCount());
    for (std::size_t line = 0; line < lines.LineCount(); ++line) {
        ASSERT_EQ(box.Lines().LineStart(line), lines.LineStart(line)) << "line " << line;
    }
    EXPECT_EQ(box.Lines().LineEnd(lines.LineCount() - 1), expected.size());

    box.SetText(u"x");
    box.Paste();
    QTest::keyClicks(&box, "!");
    LetALargePasteArrive();
    EXPECT_EQ(box.Text(), u"!x");
}

TEST(MultiLineTextBox, EditAfterSetKeepsTheRestOfTheText)
{
    MultiLineTextBox box;
    box.SetText(u"q1\ta1\r\nq2\ta2");
    MoveCaretToEnd(box);
    QTest::keyClicks(&box, "!");
    EXPECT_EQ(box.Text(), u"q1\ta1\r\nq2\ta2!");
    // Set again after the edit: exact once more.
    box.SetText(u"a\nb");
    EXPECT_EQ(box.Text(), u"a\nb");
}

TEST(MultiLineTextBox, SettingTheSameTextKeepsTheView)
{
    MultiLineTextBox box;
    box.SetText(u"one\r\ntwo\r\nthree");
    MoveCaretToEnd(box);
    const std::size_t end = box.CaretPosition();
    const quint64 changes = box.ChangeCount();
    box.SetText(u"one\r\ntwo\r\nthree");
    EXPECT_EQ(box.CaretPosition(), end);
    EXPECT_EQ(box.ChangeCount(), changes);
    box.SetText(u"other");
    EXPECT_EQ(box.CaretPosition(), 0u);
    EXPECT_GT(box.ChangeCount(), changes);
}

// Delivers a complete drag and drop of `data` to the box's viewport, offered
// for copying or moving; the action the drop took.
Qt::DropAction DropOn(TextView& box, QMimeData& data, QPoint point = QPoint(5, 5))
{
    QWidget* target = box.viewport();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(point), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

TEST(MultiLineTextBox, ManualDropModeRaisesTheDropAndInsertsNothing)
{
    MultiLineTextBox box;
    box.SetText(u"bank\r\n");
    box.SetManualDropMode(true);
    QStringList droppedFiles;
    QObject::connect(&box, &MultiLineTextBox::OLEDragDrop, [&](const QMimeData* data) {
        for (const QUrl& url : data->urls())
            droppedFiles.append(url.toLocalFile());
    });

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/first.txt"), QUrl::fromLocalFile("/tmp/second.txt")});
    data.setText("dragged text");
    // Text dragged from another box stays there: this one took nothing.
    EXPECT_EQ(DropOn(box, data), Qt::CopyAction);

    EXPECT_EQ(droppedFiles, QStringList({"/tmp/first.txt", "/tmp/second.txt"}));
    EXPECT_EQ(box.Text(), u"bank\r\n");
}

TEST(MultiLineTextBox, DroppedTextGoesInAtTheDropPoint)
{
    MultiLineTextBox box;
    box.resize(300, 200);
    box.SetText(u"first\r\nsecond");
    QMimeData data;
    data.setText("a\nb");
    // The start of the second line.
    DropOn(box, data, box.PositionRect(7).center() - QPoint(1, 0));
    EXPECT_EQ(box.Text(), u"first\r\na\r\nbsecond");
}

TEST(MultiLineTextBox, GotFocusOnEachFocusIn)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* box = new MultiLineTextBox(&window);
    box->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy gotFocus(box, &MultiLineTextBox::GotFocus);

    box->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gotFocus.count() == 1; }));
    other->setFocus(Qt::OtherFocusReason);
    box->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return gotFocus.count() == 2; }));
}

// What both box kinds must do alike.
template <typename Box>
class EveryBox : public ::testing::Test {
protected:
    Box box;
};
using BoxKinds = ::testing::Types<MultiLineTextBox, SingleLineTextBox>;
TYPED_TEST_SUITE(EveryBox, BoxKinds);

TYPED_TEST(EveryBox, ReadsBackExactlyWhatWasSet)
{
    for (const std::u16string& text : kExactTexts) {
        this->box.SetText(text);
        EXPECT_EQ(this->box.Text(), text);
    }
    const std::u16string longText = std::u16string(40000, u'x') + u"\r\n" + std::u16string(40000, u'y');
    this->box.SetText(longText);
    EXPECT_EQ(this->box.Text(), longText);
}

TYPED_TEST(EveryBox, TypingKeepsTheLineBreaksThatWereSet)
{
    this->box.SetText(u"a\nb\r\nc\rd");
    MoveCaretToEnd(this->box);
    QTest::keyClicks(&this->box, "e");
    EXPECT_EQ(this->box.Text(), u"a\nb\r\nc\rde");
    QTest::keyClick(&this->box, Qt::Key_Backspace);
    QTest::keyClick(&this->box, Qt::Key_Backspace);
    EXPECT_EQ(this->box.Text(), u"a\nb\r\nc\r");
}

// Text from another application has LF line breaks, which become CR LF; a
// lone CR is an ordinary character of its line and stays, and so do the
// lone breaks already in the box.
TYPED_TEST(EveryBox, PastedLineBreaksReadBackAsCrLf)
{
    const std::pair<QString, std::u16string> pastes[] = {{"x\ny", u"x\r\ny"},
                                                         {"x\r\ny", u"x\r\ny"},
                                                         {"x\ry", u"x\ry"},
                                                         {"x\r\n\ny\n", u"x\r\n\r\ny\r\n"},
                                                         {"1\n2\r3\r\n4", u"1\r\n2\r3\r\n4"}};
    for (const auto& [pasted, expected] : pastes) {
        this->box.SetText(u"k\ny");
        MoveCaretToEnd(this->box);
        QApplication::clipboard()->setText(pasted);
        this->box.Paste();
        EXPECT_EQ(this->box.Text(), u"k\ny" + expected) << qPrintable(pasted.toUtf8().toPercentEncoding());
        EXPECT_EQ(this->box.CaretPosition(), this->box.Text().size());
    }
}

} // namespace
