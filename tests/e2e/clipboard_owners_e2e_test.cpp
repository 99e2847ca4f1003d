// The running program against clipboard owners as bad as a desktop may hold
// (tests/support/x11/hostile_clipboard_owner.cpp): whatever the owner does,
// a paste, the middle button or the context menu leave the window answering,
// and the bank box gets the text a good owner gives, or keeps its own; and
// every paste asks the owner again.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/running_program.h"
#include "tests/support/event_loop_probe.h"
#include "tests/support/wait_until.h"

namespace {

// Room for a loaded machine; a read that waited for the owner would take
// seconds.
constexpr double kLongestGapMs = 1000;
// After the owner has done all it will do, nothing more may arrive.
constexpr int kSettleMs = 500;

enum class Action { CtrlV, CtrlVThenTyping, MiddleButton, ContextMenu };

struct OwnerCase {
    const char* name;
    QStringList owner;  // hostile_clipboard_owner's arguments
    Action action;
    // The owner's word the test waits for before it looks: "sent" for a
    // transfer that ends, "asked ..." for one that never does, empty when
    // the owner ends itself.
    QString lastWord;
    std::u16string boxText;  // the bank box afterwards; it held "box:", caret at its end
    std::optional<bool> pasteEnabled = std::nullopt;
};

// Too long for a command line: the owner reads it from a file.
const QString kBank = "@BANK";

QByteArray BankBytes()
{
    QByteArray text;
    while (text.size() < 2 * 1024 * 1024) {
        text += "question\tanswer\n";
    }
    return text;
}

std::u16string PastedBank()
{
    return u"box:" + QString::fromLatin1(BankBytes()).replace("\n", "\r\n").toStdU16String();
}

const OwnerCase kCases[] = {
    {"a good owner", {"answer", "a\nb"}, Action::CtrlV, "asked UTF8_STRING", u"box:a\r\nb"},
    {"an owner that trickles 2 MB in 64 KB chunks every 20 ms",
     {"trickle", kBank, "--chunk=65536", "--interval=20"}, Action::CtrlV, "sent", PastedBank()},
    {"an owner that announces chunks and never sends one", {"stall", "never"}, Action::CtrlV, "asked UTF8_STRING",
     u"box:"},
    {"an owner that never answers", {"silent", "never"}, Action::CtrlV, "asked UTF8_STRING", u"box:"},
    {"an owner that sends 32-bit items for text", {"lie", "lie"}, Action::CtrlV, "asked UTF8_STRING", u"box:"},
    {"an owner that dies half way", {"die", kBank, "--chunk=65536", "--interval=5"}, Action::CtrlV, "", u"box:"},
    // Another program's bytes under the boxes' own format: an odd count, and
    // a lone surrogate with a lone LF, which the plain text would not give.
    {"the exact-text format from another program (odd bytes)", {"private", "a\nb", "414243"}, Action::CtrlV,
     "asked UTF8_STRING", u"box:a\r\nb"},
    {"the exact-text format from another program (lone surrogate)",
     {"private", "a\nb", "00d841000a00"}, Action::CtrlV, "asked UTF8_STRING",
     u"box:a\r\nb"},
    {"text that comes after the box was edited", {"trickle", "late", "--chunk=1", "--interval=100"},
     Action::CtrlVThenTyping, "sent", u"box:x"},
    {"the selection of a trickling owner, middle button",
     {"trickle", "mid\ndle", "--chunk=2", "--interval=20", "--primary"}, Action::MiddleButton, "sent",
     u"box:mid\r\ndle"},
    {"the menu of an owner that stalls its text", {"stall", "never"}, Action::ContextMenu, "asked TARGETS", u"box:",
     true},
    {"the menu of an owner that never answers", {"silent", "never"}, Action::ContextMenu, "asked TARGETS", u"box:",
     false},
};

class HostileOwner {
public:
    HostileOwner(QStringList arguments, const QString& bankPath)
    {
        arguments.replaceInStrings(kBank, "@" + bankPath);
        process_.start(QCoreApplication::applicationDirPath() + "/../support/x11/hostile_clipboard_owner", arguments);
    }
    ~HostileOwner()
    {
        process_.kill();
        process_.waitForFinished();
    }
    bool Said(const QString& word)
    {
        output_ += QString::fromLatin1(process_.readAllStandardOutput());
        return output_.contains(word + "\n");
    }
    bool Ended() const { return process_.state() == QProcess::NotRunning; }

private:
    QProcess process_;
    QString output_;
};

QAction* PasteItem(QMenu& menu)
{
    for (QAction* item : menu.actions()) {
        if (item->text().startsWith(QStringLiteral("粘贴"))) {
            return item;
        }
    }
    return nullptr;
}

TEST(ClipboardOwners, TheWindowKeepsAnsweringAndTheBoxGetsWhatAGoodOwnerGives)
{
    MultiLineTextBox& box = *RunningProgram().Window().Text5;
    QTemporaryDir files;
    const QString bankPath = files.filePath("bank.txt");
    QFile bank(bankPath);
    ASSERT_TRUE(bank.open(QIODevice::WriteOnly));
    bank.write(BankBytes());
    bank.close();
    for (const OwnerCase& c : kCases) {
        SCOPED_TRACE(c.name);
        box.SetText(u"box:");
        box.SetSelection(4, 4);
        HostileOwner owner(c.owner, bankPath);
        ASSERT_TRUE(WaitUntil([&] { return owner.Said("owner"); }, 10000));

        EventLoopProbe probe;
        std::unique_ptr<QMenu> menu;
        switch (c.action) {
        case Action::CtrlV:
        case Action::CtrlVThenTyping:
            QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            if (c.action == Action::CtrlVThenTyping) {
                QTest::keyClick(&box, Qt::Key_X);
            }
            break;
        case Action::MiddleButton:
            // Right of the end of the first line: the text goes in at its end.
            QTest::mouseClick(box.viewport(), Qt::MiddleButton, {}, QPoint(box.viewport()->width() - 5, 5));
            break;
        case Action::ContextMenu:
            menu = box.CreateContextMenu();
            break;
        }
        if (c.lastWord.isEmpty()) {
            EXPECT_TRUE(WaitUntil([&] { return owner.Ended(); }, 30000));
        } else {
            EXPECT_TRUE(WaitUntil([&] { return owner.Said(c.lastWord); }, 30000));
        }
        if (c.boxText != u"box:" && c.action != Action::CtrlVThenTyping) {
            EXPECT_TRUE(WaitUntil([&] { return box.Text() == c.boxText; }, 30000));
        } else {
            QTest::qWait(kSettleMs);
        }
        if (c.pasteEnabled) {
            ASSERT_NE(PasteItem(*menu), nullptr);
            if (*c.pasteEnabled) {
                EXPECT_TRUE(WaitUntil([&] { return PasteItem(*menu)->isEnabled(); }));
            } else {
                EXPECT_FALSE(PasteItem(*menu)->isEnabled());
            }
        }
        EXPECT_EQ(box.Text(), c.boxText);
        EXPECT_LT(probe.LongestGapMs(), kLongestGapMs);
    }
}

// Each paste asks the owner of the moment, also after the polling read the
// same owner: a read kept from before would paste the first owner's text.
TEST(ClipboardOwners, EveryPasteAsksTheOwnerOfTheMomentAlsoAfterAPollingRead)
{
    MultiLineTextBox& box = *RunningProgram().Window().Text5;
    Clipboard& clipboard = *RunningProgram().Backend().clipboard;
    const auto polledText = [&clipboard] {
        std::u16string text;
        EXPECT_TRUE(WaitUntil([&] {
            text = clipboard.ReadText();
            return !text.empty();
        }));
        return text;
    };
    const auto pasteGives = [&box](const std::u16string& expected) {
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        return WaitUntil([&] { return box.Text() == expected; });
    };
    box.SetText(u"box:");
    box.SetSelection(4, 4);
    auto first = std::make_unique<HostileOwner>(QStringList{"answer", "one"}, QString());
    ASSERT_TRUE(WaitUntil([&] { return first->Said("owner"); }));
    EXPECT_TRUE(pasteGives(u"box:one"));
    EXPECT_EQ(polledText(), u"one");
    EXPECT_TRUE(pasteGives(u"box:oneone"));

    HostileOwner second({"answer", "two"}, QString());
    ASSERT_TRUE(WaitUntil([&] { return second.Said("owner") && first->Ended(); }));
    EXPECT_TRUE(pasteGives(u"box:oneonetwo"));
    EXPECT_EQ(polledText(), u"two");
    EXPECT_TRUE(pasteGives(u"box:oneonetwotwo"));
    EXPECT_EQ(box.Text(), u"box:oneonetwotwo");
}

} // namespace
