// The bank box with real widgets: its prompt goes on the first focus, and a
// file dropped on it becomes the bank.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "search_window/qt/form1_window.h"
#include "tests/support/drop_on_widget.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_window_attacher.h"
#include "tests/support/write_test_file.h"

namespace {

class BankLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { setlocale(LC_ALL, "C.UTF-8"); }

    QString WriteFile(const QString& name, const QByteArray& bytes) { return WriteTestFile(dir, name, bytes); }

    void FocusBankBox()
    {
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(form.Text5, &focusIn);
    }

    void Drop(const QMimeData& data) { DropOnWidget(*form.Text5->viewport(), data); }

    void DropFiles(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << QUrl::fromLocalFile(path);
        }
        data.setUrls(urls);
        Drop(data);
    }

    QTemporaryDir dir;
    FakeDesktop desktop;
    FakeClipboard clipboard;
    FakeWindowAttacher windows{desktop};
    Form1Window form{desktop, windows, clipboard};
};

TEST_F(BankLoadingTest, TheFirstFocusClearsThePromptAndLaterOnesClearNothing)
{
    FocusBankBox();
    EXPECT_EQ(form.Text5->Text(), u"");
    EXPECT_EQ(form.Form().BankPromptCleared, 1);
    // The prompt is gone for good: undo does not bring it back.
    EXPECT_FALSE(form.Text5->CanUndo());
    QTest::keyClick(form.Text5, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.Text5->Text(), u"");

    form.Text5->SetText(u"q\ta\r\n");
    FocusBankBox();
    EXPECT_EQ(form.Text5->Text(), u"q\ta\r\n");
}

// A bank dropped before the box ever had the focus is no prompt: the first
// focus leaves it, and only marks the prompt as gone.
TEST_F(BankLoadingTest, ADroppedFileBecomesTheBankAndTheFirstFocusKeepsIt)
{
    const QString first = WriteFile("first.txt", "问题\t答案\r\n");
    const QString second = WriteFile("second.txt", "other\r\n");
    DropFiles({first, second});
    EXPECT_EQ(form.Text5->Text(), u"问题\t答案\r\n");
    EXPECT_EQ(QString::fromStdU16String(form.Form().DroppedFilePath), first);
    EXPECT_EQ(form.Form().BankPromptCleared, 0);

    FocusBankBox();
    EXPECT_EQ(form.Text5->Text(), u"问题\t答案\r\n");
    EXPECT_EQ(form.Form().BankPromptCleared, 1);
}

// A bank pasted and edited by hand is not lost to a file dropped over it.
TEST_F(BankLoadingTest, UndoAfterADropBringsTheEarlierBankBackAndRedoTheFile)
{
    FocusBankBox();
    form.Text5->InsertText(u"q1\ta1\r\nlone\rcr\nlf");
    QTest::keyClicks(form.Text5, "!");
    const std::u16string edited = form.Text5->Text();
    DropFiles({WriteFile("bank.txt", "问题\t答案\r\n")});
    ASSERT_EQ(form.Text5->Text(), u"问题\t答案\r\n");

    QTest::keyClick(form.Text5, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form.Text5->Text(), edited);
    QTest::keyClick(form.Text5, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form.Text5->Text(), u"问题\t答案\r\n");
}

TEST_F(BankLoadingTest, DropsThatAreNoReadableFileLeaveASoundBank)
{
    form.Text5->SetText(u"bank\r\n");

    // Dragged text carries no file list: nothing changes, nothing is inserted.
    QMimeData text;
    text.setText("dragged words");
    Drop(text);
    EXPECT_EQ(form.Text5->Text(), u"bank\r\n");

    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/bank.txt")});
    Drop(remote);
    EXPECT_EQ(form.Text5->Text(), u"bank\r\n");

    // A folder, like a missing or empty file, gives the empty bank.
    DropFiles({dir.path()});
    EXPECT_EQ(form.Text5->Text(), u"");
    EXPECT_EQ(QString::fromStdU16String(form.Form().DroppedFilePath), dir.path());
}

// Lines of `word`, more than the window reads at once.
QByteArray LargeBank(const char* word)
{
    QByteArray bytes;
    while (bytes.size() <= 6 * 1024 * 1024)
        bytes += QByteArray(word) + "\tanswer\r\n";
    return bytes;
}

// A large bank is read while the window goes on: the box shows the progress
// and keeps its text until the read is complete. A second drop meanwhile
// replaces the first, whose text never comes: the box's text changes once.
TEST_F(BankLoadingTest, ALargeBankIsReadWhileTheWindowRunsAndALaterDropReplacesIt)
{
    const QString first = WriteFile("first.txt", LargeBank("first"));
    const QByteArray secondBytes = LargeBank("second");
    const QString second = WriteFile("second.txt", secondBytes);
    form.Text5->SetText(u"bank\r\n");
    const quint64 changes = form.Text5->ChangeCount();

    DropFiles({first});
    EXPECT_EQ(form.Text5->Text(), u"bank\r\n");
    EXPECT_EQ(form.Text5->ReadProgress(), 0);
    DropFiles({second});
    EXPECT_EQ(form.Text5->Text(), u"bank\r\n");
    EXPECT_EQ(QString::fromStdU16String(form.Form().DroppedFilePath), second);

    // Both reads come back, the replaced one too, and only the second's text is in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Form().BankFileReadsPending(); }, 60000));
    EXPECT_EQ(form.Text5->Text(), QString::fromLatin1(secondBytes).toStdU16String());
    EXPECT_EQ(form.Text5->ChangeCount(), changes + 1);
    EXPECT_EQ(form.Text5->ReadProgress(), std::nullopt);

    // A small file dropped during a read replaces it as well, at once.
    DropFiles({first});
    const QString small = WriteFile("small.txt", "q\ta\r\n");
    DropFiles({small});
    EXPECT_EQ(form.Text5->Text(), u"q\ta\r\n");
    EXPECT_EQ(form.Text5->ReadProgress(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Form().BankFileReadsPending(); }, 60000));
    EXPECT_EQ(form.Text5->Text(), u"q\ta\r\n");
    EXPECT_EQ(form.Text5->ChangeCount(), changes + 2);
}

} // namespace
