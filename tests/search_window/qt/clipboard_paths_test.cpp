// The boxes and the X11 clipboard on a real X server, with xclip as the
// other application: text from another application pastes with CR LF line
// breaks, the polling tick and a paste give the keyword box the same text,
// and a box's copy reads with LF line breaks elsewhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTest>

#include <memory>

#include "platform/x11/x11_clipboard.h"
#include "search_window/qt/form1_window.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_window_attacher.h"
#include "tests/support/wait_until.h"
#include "tests/support/xclip.h"
#include "tests/support/x11/input_driver.h"

namespace {

class ClipboardPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(clipboard_, nullptr);
        form_ = std::make_unique<Form1Window>(desktop_, windows_, *clipboard_);
        form_->UsePasteSource(*clipboard_);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        clipboard_->Clear();
    }

    // Offers `text` as an editor would, from another process.
    void OfferWithXclip(const QByteArray& text)
    {
        ASSERT_TRUE(OfferClipboardWithXclip(text));
        // The toolkit has seen the new owner once it offers the new text.
        const QString offered = QString::fromUtf8(text);
        ASSERT_TRUE(WaitUntil([&] { return QApplication::clipboard()->text() == offered; }));
    }

    // The toolkit claims the clipboard with the time of the last event it
    // saw, which the server refuses if it is older than the last clear; a
    // property change of the window brings a fresh time, as a key press does
    // in use.
    void CopyFrom(TextView& box)
    {
        int titleChanges = 0;
        ASSERT_TRUE(WaitUntil([&] {
            form_->setWindowTitle(QString::number(++titleChanges));
            QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
            // The toolkit believes it owns the clipboard even when the
            // server refused it; the server's word counts.
            return QApplication::clipboard()->ownsClipboard() && other_.ClipboardHasOwner();
        }));
    }

    // Polling ticks, as after a smear, until the keyword box takes a text.
    std::u16string KeywordFromTicks()
    {
        form_->Text1->SetText(u"before");
        form_->Timer1.start(3600 * 1000);
        EXPECT_TRUE(WaitUntil([&] {
            form_->Form().Timer1_Timer();
            return form_->Text1->Text() != u"before";
        }));
        form_->Timer1.stop();
        return form_->Text1->Text();
    }

    FakeDesktop desktop_;
    FakeWindowAttacher windows_{desktop_};
    std::unique_ptr<X11Clipboard> clipboard_ = X11Clipboard::Open();
    std::unique_ptr<Form1Window> form_;
    InputDriver other_;
};

struct ClipboardText {
    QByteArray offered;  // UTF-8, as another application offers it
    std::u16string keyword;
};

const ClipboardText kClipboardTexts[] = {
    {"capital of France", u"capital of France"},
    {"a\nb", u"a\r\nb"},
    {"a\r\nb", u"a\r\nb"},
    {"lone\rcr", u"lone\rcr"},
    {"two\n\nbreaks\n", u"two\r\n\r\nbreaks\r\n"},
    {"\xe9\xa2\x98\xc2\xa0\n", u"题\u00A0\r\n"},
};

TEST_F(ClipboardPaths, TheTickAndAPasteGiveTheKeywordBoxTheSameText)
{
    for (const ClipboardText& c : kClipboardTexts) {
        OfferWithXclip(c.offered);
        const std::u16string ticked = KeywordFromTicks();

        OfferWithXclip(c.offered);
        form_->Text1->SetText(u"before");
        QTest::keyClick(form_->Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form_->Text1, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(ticked, c.keyword) << c.offered.toStdString();
        // The owner may answer after the paste's short wait.
        EXPECT_TRUE(WaitUntil([&] { return form_->Text1->Text() == c.keyword; })) << c.offered.toStdString();
    }
}

// A GTK editor offers a lone CR as it is under UTF8_STRING and as CR LF
// under text/plain;charset=utf-8: the tick and a paste read the same one.
TEST_F(ClipboardPaths, TheTickAndAPasteReadTheSameTargetOfAnOwnerThatOffersTwo)
{
    for (const bool paste : {false, true}) {
        QProcess owner;
        owner.start(HOSTILE_CLIPBOARD_OWNER, {"twofold", "lone\rcr"});
        QByteArray said;
        ASSERT_TRUE(WaitUntil([&] {
            said += owner.readAllStandardOutput();
            return said.contains("owner\n");
        }));
        if (paste) {
            form_->Text1->SetText(u"before");
            QTest::keyClick(form_->Text1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(form_->Text1, Qt::Key_V, Qt::ControlModifier);
            EXPECT_TRUE(WaitUntil([&] { return form_->Text1->Text() == u"lone\rcr"; }));
        } else {
            EXPECT_EQ(KeywordFromTicks(), u"lone\rcr");
        }
        owner.kill();
        owner.waitForFinished();
    }
}

TEST_F(ClipboardPaths, ABankFromALinuxEditorPastesWithOneBankLinePerLine)
{
    OfferWithXclip("q1\ta1\nq2\ta2\n");
    form_->Text5->SetText(u"");
    QTest::keyClick(form_->Text5, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return form_->Text5->Text() == u"q1\ta1\r\nq2\ta2\r\n"; }));
    EXPECT_EQ(form_->Text5->Lines().LineCount(), 3u);
}

TEST_F(ClipboardPaths, ABoxCopyReadsWithLfElsewhereAndExactlyInTheTick)
{
    const std::u16string lines = u"q1\ta1\r\nlone\rcr and\u00A0nbsp\r\nlast";
    form_->Text5->SetText(lines);
    form_->Text5->SelectAll();
    CopyFrom(*form_->Text5);
    EXPECT_EQ(ReadClipboardWithXclip(), QByteArray("q1\ta1\nlone\rcr and\xc2\xa0nbsp\nlast"));
    EXPECT_EQ(KeywordFromTicks(), lines);
}

} // namespace
