// The selection watch in a headless sway session, with wl-copy (a real
// client of the compositor) as the owner of the selections: the text of
// each new selection arrives as the boxes hold it, a selection without text
// arrives empty, a primary selection with this process's mark is passed
// over, and the watch changes neither selection.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/process_data_mark.h"
#include "platform/wayland/wayland_selection_watch.h"
#include "tests/support/wait_until.h"

namespace {

struct Change {
    WatchedSelection which;
    std::u16string text;
    bool operator==(const Change&) const = default;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << (change.which == WatchedSelection::Primary ? "primary " : "clipboard ")
         << ::testing::PrintToString(change.text);
}

// Runs a command of wl-clipboard with `input` on its standard input; its output.
QByteArray WlClipboard(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    // wl-copy serves the selection from a child of its own and returns.
    EXPECT_TRUE(process.waitForFinished(15000)) << program.toStdString();
    return process.readAllStandardOutput();
}

class WaylandSelectionWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        watch = WaylandSelectionWatch::Start();
        ASSERT_NE(watch, nullptr) << "no data-control in this session";
        watch->SelectionChanged = [this](WatchedSelection which, std::u16string_view text) {
            changes.push_back({which, std::u16string(text)});
        };
    }

    // True once `expected` was the last change seen.
    bool Sees(const Change& expected)
    {
        return WaitUntil([&] { return !changes.empty() && changes.back() == expected; });
    }

    std::unique_ptr<WaylandSelectionWatch> watch;
    std::vector<Change> changes;
};

TEST_F(WaylandSelectionWatchTest, EachNewSelectionArrivesAsTheBoxesHoldIt)
{
    WlClipboard("wl-copy", {"--primary", "capital of France"});
    EXPECT_TRUE(Sees({WatchedSelection::Primary, u"capital of France"})) << ::testing::PrintToString(changes);

    WlClipboard("wl-copy", {"--type", "text/plain;charset=utf-8"}, "首都\nParis");
    EXPECT_TRUE(Sees({WatchedSelection::Clipboard, u"首都\r\nParis"})) << ::testing::PrintToString(changes);

    const std::u16string exact = u"Paris\rRome\n";
    WlClipboard("wl-copy", {"--type", "application/x-qlookup-exact-text"},
                QByteArray(reinterpret_cast<const char*>(exact.data()), exact.size() * 2));
    EXPECT_TRUE(Sees({WatchedSelection::Clipboard, exact})) << ::testing::PrintToString(changes);

    WlClipboard("wl-copy", {"--primary", "--type", "image/png"}, QByteArray("\x89PNG\r\n", 6));
    EXPECT_TRUE(Sees({WatchedSelection::Primary, u""})) << ::testing::PrintToString(changes);

    WlClipboard("wl-copy", {"--clear"});
    EXPECT_TRUE(Sees({WatchedSelection::Clipboard, u""})) << ::testing::PrintToString(changes);
}

// wl-copy offers a single type, here the mark alone: were the offer not
// passed over, it would arrive as a selection without text. The changes
// arrive in order, so the one after it shows that it was.
TEST_F(WaylandSelectionWatchTest, APrimarySelectionMadeInThisProcessIsPassedOver)
{
    const QString mark = QString::fromStdString(ThisProcessMimeType());
    WlClipboard("wl-copy", {"--primary", "Berlin"});
    ASSERT_TRUE(Sees({WatchedSelection::Primary, u"Berlin"})) << ::testing::PrintToString(changes);
    changes.clear();

    WlClipboard("wl-copy", {"--primary", "--type", mark}, "1");
    WlClipboard("wl-copy", {"--primary", "Rome"});
    ASSERT_TRUE(Sees({WatchedSelection::Primary, u"Rome"})) << ::testing::PrintToString(changes);
    EXPECT_EQ(changes, (std::vector<Change>{{WatchedSelection::Primary, u"Rome"}}));

    // Copied, the same is taken as any copy (here: one without text).
    WlClipboard("wl-copy", {"--type", mark}, "1");
    EXPECT_TRUE(Sees({WatchedSelection::Clipboard, u""})) << ::testing::PrintToString(changes);
}

TEST_F(WaylandSelectionWatchTest, TheSelectionsKeepTheirText)
{
    WlClipboard("wl-copy", {"--primary", "Berlin"});
    WlClipboard("wl-copy", {"Rome"});
    ASSERT_TRUE(Sees({WatchedSelection::Clipboard, u"Rome"})) << ::testing::PrintToString(changes);
    EXPECT_EQ(WlClipboard("wl-paste", {"--no-newline"}), "Rome");
    EXPECT_EQ(WlClipboard("wl-paste", {"--primary", "--no-newline"}), "Berlin");
}

TEST_F(WaylandSelectionWatchTest, TheSettleTimerRunsOnceAfterItsLastStart)
{
    int ticks = 0;
    watch->SettleTimer_Timer = [&] { ++ticks; };
    watch->StartSettleTimer(200);
    watch->StartSettleTimer(200);
    EXPECT_TRUE(WaitUntil([&] { return ticks == 1; }));
    EXPECT_FALSE(WaitUntil([&] { return ticks > 1; }, 500));
}

} // namespace
