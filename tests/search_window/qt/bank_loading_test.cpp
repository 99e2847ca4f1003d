// The bank box with real widgets: its prompt goes on the first focus, and a
// file dropped on it becomes the bank.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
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

} // namespace
