// The X11 clipboard on a real X server: reading text from another client,
// emptying it whoever owns it, and an owner that never answers.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <memory>

#include "platform/x11/x11_clipboard.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11/input_driver.h"

namespace {

// Offers `text` on the clipboard from a separate process, as an editor would.
void OfferFromAnotherProcess(const QByteArray& text, InputDriver& observer)
{
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-i"});
    ASSERT_TRUE(xclip.waitForStarted());
    xclip.write(text);
    xclip.closeWriteChannel();
    // xclip goes to the background once it owns the selection.
    ASSERT_TRUE(xclip.waitForFinished(10000));
    ASSERT_TRUE(WaitUntil([&] { return observer.ClipboardHasOwner(); }));
}

class X11ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clipboard_ = X11Clipboard::Open();
        ASSERT_NE(clipboard_, nullptr);
        clipboard_->Clear();
    }
    std::unique_ptr<X11Clipboard> clipboard_;
    InputDriver other_; // a second client, to look at and take the selection
};

TEST_F(X11ClipboardTest, ReadsTextOfferedByAnotherApplicationAndEmptiesIt)
{
    const QString text = QStringLiteral("题目 one\r\nsecond\tline");
    OfferFromAnotherProcess(text.toUtf8(), other_);

    EXPECT_EQ(clipboard_->ReadText(), text.toStdU16String());
    clipboard_->Clear();
    EXPECT_FALSE(other_.ClipboardHasOwner());
    EXPECT_TRUE(clipboard_->ReadText().empty());
}

TEST_F(X11ClipboardTest, ReadsALargeSelectionSentInChunks)
{
    QByteArray large;
    while (large.size() < 3 * 1024 * 1024) {
        large += "question\tanswer ";
    }
    OfferFromAnotherProcess(large, other_);
    EXPECT_EQ(clipboard_->ReadText().size(), static_cast<std::size_t>(large.size()));
}

TEST_F(X11ClipboardTest, AnOwnerThatNeverAnswersCostsAShortWaitAndCanStillBeCleared)
{
    other_.TakeClipboardAndStaySilent();
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(clipboard_->ReadText().empty());
    // Bounded by our own answer timeout; generous for a loaded machine.
    EXPECT_LT(timer.elapsed(), 2000);

    clipboard_->Clear();
    EXPECT_FALSE(other_.ClipboardHasOwner());
}

TEST_F(X11ClipboardTest, TextCopiedInThisProcessIsReadWithoutAskingTheServer)
{
    // The toolkit stamps its claim with the time of the last event it saw,
    // which the server refuses if it is older than our clear. In use, the
    // user's own Ctrl+C brings a fresh time; here a property change on a
    // window of ours does.
    QWindow window;
    window.show();
    int titleChanges = 0;
    ASSERT_TRUE(WaitUntil([&] {
        window.setTitle(QString::number(++titleChanges));
        QGuiApplication::clipboard()->setText(QStringLiteral("own text"));
        return other_.ClipboardHasOwner();
    }));
    EXPECT_EQ(clipboard_->ReadText(), u"own text");

    clipboard_->Clear();
    EXPECT_FALSE(other_.ClipboardHasOwner());
    EXPECT_TRUE(WaitUntil([] { return !QGuiApplication::clipboard()->ownsClipboard(); }));
    EXPECT_TRUE(clipboard_->ReadText().empty());
}

} // namespace
