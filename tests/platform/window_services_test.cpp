// The backend-neutral window services: hook chains, the GUI thread's
// message queue and window procedures.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/hook_chain.h"
#include "platform/message_queue.h"
#include "platform/window_table.h"

namespace {

constexpr int kDeadlineMs = 5000;

struct Call {
    char who;
    int nCode;
    WPARAM wParam;
    UINT message; // for get-message hooks and procedures
};

std::vector<Call> calls;
HookChain* chain = nullptr;
HHOOK firstHook = 0;
HHOOK secondHook = 0;
MessageQueue* queue = nullptr;

LRESULT FirstHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    calls.push_back({'1', nCode, wParam, 0});
    return 10 + chain->CallNext(firstHook, nCode, wParam, lParam);
}

LRESULT SecondHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    calls.push_back({'2', nCode, wParam, 0});
    return 20 + chain->CallNext(secondHook, nCode, wParam, lParam);
}

LRESULT SelfRemovingHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    calls.push_back({'r', nCode, wParam, 0});
    chain->Remove(secondHook);
    return chain->CallNext(secondHook, nCode, wParam, lParam);
}

LRESULT WatchingGetMessageHook(int, WPARAM removeFlag, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    calls.push_back({'h', 0, removeFlag, msg->message});
    if (msg->message == 0x401) {
        msg->wParam = 99; // hooks may change the message before it is dispatched
    }
    return 0;
}

LRESULT WatchingProcedure(HWND, UINT msg, WPARAM wParam, LPARAM)
{
    calls.push_back({'p', 0, wParam, msg});
    return 0;
}

LRESULT EverPostingProcedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    calls.push_back({'p', 0, wParam, msg});
    MSG again{hwnd, msg, wParam + 1, 0, 0, {}};
    queue->Post(again);
    return 0;
}

class WindowServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        chain = &hooks_;
        queue = &queue_;
    }

    HookChain hooks_;
    WindowTable windows_;
    MessageQueue queue_{hooks_, windows_};
};

TEST_F(WindowServicesTest, NewestHookIsCalledFirstAndPassesOnToOlderOnesOfItsKind)
{
    firstHook = hooks_.Install(WH_GETMESSAGE, &FirstHook);
    hooks_.Install(WH_JOURNALRECORD, &SelfRemovingHook);
    secondHook = hooks_.Install(WH_GETMESSAGE, &SecondHook);
    EXPECT_EQ(hooks_.CallFirst(WH_GETMESSAGE, 0, 1, 0), 30);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0].who, '2');
    EXPECT_EQ(calls[1].who, '1');
    EXPECT_EQ(hooks_.CallFirst(2, 0, 0, 0), 0) << "a kind with no hook";
}

TEST_F(WindowServicesTest, HandlesAreNeverReusedAndStaleOnesCallNothing)
{
    firstHook = hooks_.Install(WH_GETMESSAGE, &FirstHook);
    ASSERT_TRUE(hooks_.Remove(firstHook));
    EXPECT_FALSE(hooks_.Remove(firstHook));
    EXPECT_FALSE(hooks_.Remove(0));
    secondHook = hooks_.Install(WH_GETMESSAGE, &SecondHook);
    EXPECT_NE(secondHook, firstHook);
    EXPECT_EQ(hooks_.CallNext(firstHook, 0, 0, 0), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(WindowServicesTest, HookMayRemoveItselfWhileItRuns)
{
    firstHook = hooks_.Install(WH_GETMESSAGE, &FirstHook);
    secondHook = hooks_.Install(WH_GETMESSAGE, &SelfRemovingHook);
    EXPECT_EQ(hooks_.CallFirst(WH_GETMESSAGE, 0, 0, 0), 0);
    EXPECT_EQ(hooks_.CallFirst(WH_GETMESSAGE, 0, 0, 0), 10);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[1].who, '1');
}

TEST_F(WindowServicesTest, WindowsKeepTheirHandleAndStartWithTheDefaultProcedure)
{
    QWidget widget;
    const HWND handle = windows_.Attach(widget);
    EXPECT_NE(handle, 0U);
    EXPECT_NE(handle, HWND_TOPMOST);
    EXPECT_EQ(windows_.Attach(widget), handle);
    EXPECT_EQ(windows_.Procedure(handle), &WindowTable::DefaultProcedure);
    EXPECT_EQ(windows_.Deliver(handle, WM_HOTKEY, 1, 2), 0);
    EXPECT_EQ(windows_.ReplaceProcedure(handle, &WatchingProcedure), &WindowTable::DefaultProcedure);
    EXPECT_EQ(windows_.ReplaceProcedure(handle + 1, &WatchingProcedure), nullptr);
}

TEST_F(WindowServicesTest, PostedMessagesAreTakenOffInTheEventLoopHooksFirst)
{
    auto widget = std::make_unique<QWidget>();
    const HWND handle = windows_.Attach(*widget);
    windows_.ReplaceProcedure(handle, &WatchingProcedure);
    hooks_.Install(WH_GETMESSAGE, &WatchingGetMessageHook);

    queue_.Post(MSG{0, WM_CANCELJOURNAL, 0, 0, 0, {}});
    queue_.Post(MSG{handle, 0x401, 1, 0, 0, {}});
    EXPECT_TRUE(calls.empty()) << "nothing runs inside Post";
    ASSERT_TRUE(QTest::qWaitFor([] { return calls.size() >= 3; }, kDeadlineMs));

    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0].who, 'h');
    EXPECT_EQ(calls[0].message, WM_CANCELJOURNAL);
    EXPECT_EQ(calls[0].wParam, PM_REMOVE);
    EXPECT_EQ(calls[1].who, 'h');
    EXPECT_EQ(calls[2].who, 'p');
    EXPECT_EQ(calls[2].wParam, 99U) << "the procedure gets the message as the hooks left it";
    EXPECT_EQ(queue_.Size(), 0U);

    // A message for a window that is gone is taken off and dropped.
    queue_.Post(MSG{handle, 0x402, 1, 0, 0, {}});
    widget.reset();
    ASSERT_TRUE(QTest::qWaitFor([this] { return queue_.Size() == 0; }, kDeadlineMs));
    EXPECT_EQ(calls.back().who, 'h');
}

TEST_F(WindowServicesTest, PeekShowsTheMessageWithoutTakingItOff)
{
    hooks_.Install(WH_GETMESSAGE, &WatchingGetMessageHook);
    queue_.Post(MSG{0, WM_CANCELJOURNAL, 0, 0, 0, {}});
    MSG peeked{};
    ASSERT_TRUE(queue_.Peek(peeked, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, WM_CANCELJOURNAL);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].wParam, PM_NOREMOVE);
    EXPECT_EQ(queue_.Size(), 1U);
    ASSERT_TRUE(QTest::qWaitFor([this] { return queue_.Size() == 0; }, kDeadlineMs));
    EXPECT_EQ(calls.back().wParam, PM_REMOVE);
}

TEST_F(WindowServicesTest, AProcedureThatAlwaysPostsDoesNotHoldUpTheEventLoop)
{
    QWidget widget;
    const HWND handle = windows_.Attach(widget);
    windows_.ReplaceProcedure(handle, &EverPostingProcedure);
    queue_.Post(MSG{handle, 0x401, 0, 0, 0, {}});
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return timerRan; }, kDeadlineMs));
    EXPECT_GE(calls.size(), 1U);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
