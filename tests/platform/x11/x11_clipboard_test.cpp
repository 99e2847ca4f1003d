// The X11 clipboard on a real X server: reading text from another client
// with its LF line breaks made CR LF, emptying it whoever owns it, owners
// that never answer or answer a byte at a time, and text copied in this
// process, read back exactly, and believed only when a box made it.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <memory>

#include "platform/qt/exact_text_data.h"
#include "platform/qt/qt_backend.h"
#include "platform/x11/x11_clipboard.h"
#include "tests/support/wait_until.h"
#include "tests/support/xclip.h"
#include "tests/support/x11/input_driver.h"

namespace {

// Offers `text` on the clipboard from a separate process, as an editor would.
void OfferFromAnotherProcess(const QByteArray& text, InputDriver& observer)
{
    ASSERT_TRUE(OfferClipboardWithXclip(text));
    ASSERT_TRUE(WaitUntil([&] { return observer.ClipboardHasOwner(); }));
}

class X11ClipboardTest : public ::testing::Test {
protected:
    // Polling reads, as the ticks make them, until one gives a text.
    std::u16string ReadTextOnceThere()
    {
        std::u16string text;
        EXPECT_TRUE(WaitUntil([&] {
            text = clipboard_->ReadText();
            return !text.empty();
        }));
        return text;
    }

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

// Another application's line breaks are LF; the bank's are CR LF.
TEST_F(X11ClipboardTest, LineBreaksOfAnotherApplicationReadAsCrLf)
{
    OfferFromAnotherProcess("q1\ta1\nq2\ta2\r\nlone\rcr\n\n", other_);
    EXPECT_EQ(clipboard_->ReadText(), u"q1\ta1\r\nq2\ta2\r\nlone\rcr\r\n\r\n");
}

// A large selection may take longer than one read waits: a later read,
// with the event loop running in between, takes it whole.
TEST_F(X11ClipboardTest, ReadsALargeSelectionSentInChunks)
{
    QByteArray large;
    while (large.size() < 3 * 1024 * 1024) {
        large += "question\tanswer ";
    }
    OfferFromAnotherProcess(large, other_);
    EXPECT_EQ(ReadTextOnceThere().size(), static_cast<std::size_t>(large.size()));
}

// A read that waited for the whole transfer would freeze the window for
// seconds at every tick of the polling behind such an owner.
TEST_F(X11ClipboardTest, AnOwnerThatTricklesNeverHoldsARead)
{
    QProcess owner;
    owner.start(QCoreApplication::applicationDirPath() + "/../../support/x11/hostile_clipboard_owner",
                {"trickle", "trickle\nline", "--chunk=1", "--interval=140"});
    ASSERT_TRUE(owner.waitForReadyRead(10000)) << "the trickling owner did not start";
    std::u16string text;
    int reads = 0;
    const bool complete = WaitUntil([&] {
        QElapsedTimer read;
        read.start();
        text = clipboard_->ReadText();
        ++reads;
        // The wait is 50 ms; the rest is room for a loaded machine. Waiting
        // for the whole transfer would take at least 1.7 s.
        EXPECT_LT(read.elapsed(), 1000) << "read " << reads;
        return !text.empty();
    }, 30000);
    owner.kill();
    owner.waitForFinished();
    ASSERT_TRUE(complete);
    EXPECT_EQ(text, u"trickle\r\nline");
    // Twelve bytes at 140 ms each: many reads went by meanwhile.
    EXPECT_GT(reads, 5);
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

TEST_F(X11ClipboardTest, TextCopiedInThisProcessIsReadExactlyOnlyWhenABoxCopiedIt)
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
        QGuiApplication::clipboard()->setText(QStringLiteral("own\ntext"));
        return other_.ClipboardHasOwner();
    }));
    // Asked through the server, which our own event loop answers meanwhile.
    EXPECT_EQ(ReadTextOnceThere(), u"own\r\ntext");

    // Data under the exact text's name that no box made (here: made by
    // hand, as another program could) is not believed.
    const std::u16string exact = u"line\r\nlone\rcr\nlf\u00A0";
    const QByteArray exactBytes(reinterpret_cast<const char*>(exact.data()), static_cast<qsizetype>(exact.size() * 2));
    ASSERT_TRUE(WaitUntil([&] {
        window.setTitle(QString::number(++titleChanges));
        auto* data = new QMimeData;
        data->setText(QStringLiteral("line\nlone\rcr\nlf\u00A0"));
        data->setData(kExactTextMimeType, exactBytes);
        QGuiApplication::clipboard()->setMimeData(data);
        return QGuiApplication::clipboard()->ownsClipboard() && other_.ClipboardHasOwner();
    }));
    EXPECT_EQ(ReadTextOnceThere(), u"line\r\nlone\rcr\r\nlf\u00A0");

    // A box's copy offers LF line breaks to others and its exact text, which
    // this process reads back unconverted, at once.
    ASSERT_TRUE(WaitUntil([&] {
        window.setTitle(QString::number(++titleChanges));
        QGuiApplication::clipboard()->setMimeData(new ExactTextData(exact));
        return QGuiApplication::clipboard()->ownsClipboard() && other_.ClipboardHasOwner();
    }));
    EXPECT_EQ(clipboard_->ReadText(), exact);

    clipboard_->Clear();
    EXPECT_FALSE(other_.ClipboardHasOwner());
    EXPECT_TRUE(WaitUntil([] { return !QGuiApplication::clipboard()->ownsClipboard(); }));
    EXPECT_TRUE(clipboard_->ReadText().empty());
}

} // namespace
