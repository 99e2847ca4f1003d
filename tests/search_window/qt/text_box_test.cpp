// The text boxes: what the program sets reads back exactly, line breaks of
// every kind included; what the user types or pastes reads back with CR LF.
#include <gtest/gtest.h>

#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "search_window/qt/multi_line_text_box.h"
#include "search_window/qt/single_line_text_box.h"

namespace {

// Texts whose line breaks a view could lose or change.
const QStringList kExactTexts = {
    "",
    "a\r\nb",
    "a\rb",
    "a\nb",
    "\r\n",
    "\r",
    "\n",
    "\r\r\n\n",
    "\n\r",
    "结果如下：\r\n",
    "a\r\n\r\n",
    QString::fromUtf16(u"nbsp\u00A0ls\u2028ps\u2029end"),
    QString::fromUtf16(u"nul\0tab\tend", 11),
};

void MoveCursorToEnd(QPlainTextEdit& box)
{
    QTextCursor cursor = box.textCursor();
    cursor.movePosition(QTextCursor::End);
    box.setTextCursor(cursor);
}

TEST(MultiLineTextBox, ReadsBackExactlyWhatWasSet)
{
    MultiLineTextBox box;
    for (const QString& text : kExactTexts) {
        box.SetText(text);
        EXPECT_EQ(box.Text(), text) << qPrintable(text.toUtf8().toPercentEncoding());
    }
}

TEST(MultiLineTextBox, ShowsEveryKindOfLineBreakAsALineBreak)
{
    MultiLineTextBox box;
    box.SetText("a\r\nb\rc\nd");
    EXPECT_EQ(box.toPlainText(), "a\nb\nc\nd");
}

TEST(MultiLineTextBox, ReadsBackAHundredThousandLineBankExactly)
{
    QStringList lines;
    for (int i = 0; i < 100000; ++i)
        lines.append(QStringLiteral("第%1题\t答案%1").arg(i) + (i % 7 == 0 ? "\n" : "") + (i % 11 == 0 ? "\r" : ""));
    const QString bank = lines.join("\r\n");
    MultiLineTextBox box;
    box.SetText(bank);
    EXPECT_EQ(box.Text(), bank);
    EXPECT_EQ(box.toPlainText().count(u'\n'), bank.count(u'\n') + bank.count(u'\r') - bank.count(u"\r\n"));
}

TEST(MultiLineTextBox, TypedLineBreakReadsBackAsCrLf)
{
    MultiLineTextBox box;
    box.SetText("ab");
    MoveCursorToEnd(box);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "c");
    EXPECT_EQ(box.Text(), "ab\r\nc");
}

TEST(MultiLineTextBox, PastedLineBreaksReadBackAsCrLf)
{
    MultiLineTextBox box;
    for (const QString& pasted : {QString("x\ny"), QString("x\r\ny"), QString("x\ry")}) {
        box.SetText("");
        QApplication::clipboard()->setText(pasted);
        box.paste();
        EXPECT_EQ(box.Text(), "x\r\ny") << qPrintable(pasted.toUtf8().toPercentEncoding());
    }
}

TEST(MultiLineTextBox, EditAfterSetKeepsTheRestOfTheText)
{
    MultiLineTextBox box;
    box.SetText("q1\ta1\r\nq2\ta2");
    MoveCursorToEnd(box);
    QTest::keyClicks(&box, "!");
    EXPECT_EQ(box.Text(), "q1\ta1\r\nq2\ta2!");
    // Set again after the edit: exact once more.
    box.SetText("a\nb");
    EXPECT_EQ(box.Text(), "a\nb");
}

TEST(MultiLineTextBox, SettingTheSameTextKeepsTheView)
{
    MultiLineTextBox box;
    box.SetText("one\r\ntwo\r\nthree");
    MoveCursorToEnd(box);
    const int end = box.textCursor().position();
    box.SetText("one\r\ntwo\r\nthree");
    EXPECT_EQ(box.textCursor().position(), end);
    box.SetText("other");
    EXPECT_EQ(box.textCursor().position(), 0);
}

// Delivers a complete drag and drop of `data` to the box's viewport.
void DropOn(MultiLineTextBox& box, QMimeData& data)
{
    QWidget* target = box.viewport();
    const QPointF point(5, 5);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

TEST(MultiLineTextBox, ManualDropModeRaisesTheDropAndInsertsNothing)
{
    MultiLineTextBox box;
    box.SetText("bank\r\n");
    box.SetManualDropMode(true);
    QStringList droppedFiles;
    QObject::connect(&box, &MultiLineTextBox::OLEDragDrop, [&](const QMimeData* data) {
        for (const QUrl& url : data->urls())
            droppedFiles.append(url.toLocalFile());
    });

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/first.txt"), QUrl::fromLocalFile("/tmp/second.txt")});
    data.setText("dragged text");
    DropOn(box, data);

    EXPECT_EQ(droppedFiles, QStringList({"/tmp/first.txt", "/tmp/second.txt"}));
    EXPECT_EQ(box.Text(), "bank\r\n");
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

TEST(SingleLineTextBox, ReadsBackExactlyWhatWasSet)
{
    SingleLineTextBox box;
    for (const QString& text : kExactTexts) {
        box.SetText(text);
        EXPECT_EQ(box.Text(), text) << qPrintable(text.toUtf8().toPercentEncoding());
    }
    const QString longKeyword = QString(40000, u'x') + "\r\n" + QString(40000, u'y');
    box.SetText(longKeyword);
    EXPECT_EQ(box.Text(), longKeyword);
}

TEST(SingleLineTextBox, TypingKeepsTheLineBreaksThatWereSet)
{
    SingleLineTextBox box;
    box.SetText("a\nb\r\nc\rd");
    box.end(false);
    QTest::keyClicks(&box, "e");
    EXPECT_EQ(box.Text(), "a\nb\r\nc\rde");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), "a\nb\r\nc\r");
}

TEST(SingleLineTextBox, PastedLineBreaksReadBackAsCrLf)
{
    SingleLineTextBox box;
    box.SetText("k\ny");
    box.end(false);
    QApplication::clipboard()->setText("1\n2\r3\r\n4");
    box.paste();
    EXPECT_EQ(box.Text(), "k\ny1\r\n2\r\n3\r\n4");
    EXPECT_EQ(box.text(), box.Text());
    EXPECT_EQ(box.cursorPosition(), box.text().size());
}

} // namespace
