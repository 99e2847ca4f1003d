// The backend-neutral window services: hook chains, the GUI thread's
// message queue and window procedures.
#include <gtest/gtest.h>

#include <vector>

#include "platform/emulation/hook_chain.h"
#include "platform/emulation/message_queue.h"
#include "platform/emulation/window_table.h"

namespace {

// One entry per hook or procedure run, so a test can check the order of calls afterwards; `who` is
// '1', '2', 'r', 'h' or 'p' depending on which function recorded it.
struct Call {
    char who;
    int nCode;
    WPARAM wParam;
    UINT message; // for get-message hooks and procedures
};

// Hooks and procedures are plain function pointers with no context, so they share state through
// these globals; SetUp clears `calls` and points `chain` and `queue` at the current fixture.
std::vector<Call> calls;
HookChain* chain = nullptr;
// Each hook passes its own handle to CallNext so the chain can find the hooks older than it.
HHOOK firstHook = 0;
HHOOK secondHook = 0;
MessageQueue* queue = nullptr;

// Adds 10 to whatever the older hooks return; past the oldest hook CallNext gives 0, so this hook
// alone yields 10.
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

// Removes `secondHook`, which is its own handle in the test that uses it, and then calls CallNext
// with that now-stale handle; the test expects 0 back and no older hook run.
LRESULT SelfRemovingHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    calls.push_back({'r', nCode, wParam, 0});
    chain->Remove(secondHook);
    return chain->CallNext(secondHook, nCode, wParam, lParam);
}

// For get-message hooks, wParam carries the remove flag (PM_REMOVE or PM_NOREMOVE) and lParam
// points at the MSG.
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

// Each run posts the same message again with wParam one higher, so the queue never empties on its
// own.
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

    // One turn of the event loop: the drain that was asked for, if any.
    bool RunOneDrain()
    {
        // `drainRequests_` counts calls of the callback that MessageQueue was given; each turn
        // uses up one request.
        if (drainRequests_ == 0)
            return false;
        --drainRequests_;
        queue_.Drain();
        return true;
    }

    // Turns of the event loop until no drain is asked for any more.
    void RunUntilIdle()
    {
        // The 100-turn cap ends the loop even if a procedure keeps posting.
        for (int turn = 0; turn < 100 && RunOneDrain(); ++turn) {
        }
    }

    HookChain hooks_;
    WindowTable windows_;
    int drainRequests_ = 0;
    // Declared last because members are built in declaration order and the constructor is handed
    // `hooks_`, `windows_` and a lambda that increments `drainRequests_`.
    MessageQueue queue_{hooks_, windows_, [this] { ++drainRequests_; }, nullptr};
};

TEST_F(WindowServicesTest, NewestHookIsCalledFirstAndPassesOnToOlderOnesOfItsKind)
{
    firstHook = hooks_.Install(WH_GETMESSAGE, &FirstHook);
    hooks_.Install(WH_JOURNALRECORD, &SelfRemovingHook);
    secondHook = hooks_.Install(WH_GETMESSAGE, &SecondHook);
    // The WH_JOURNALRECORD hook is skipped, and the result 30 is 20 from SecondHook plus 10 from
    // FirstHook plus 0 past the oldest.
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
    // A second removal, or removing handle 0, reports false.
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
    // The first call runs only SelfRemovingHook, which returns 0. The second call finds only
    // FirstHook and returns 10.
    EXPECT_EQ(hooks_.CallFirst(WH_GETMESSAGE, 0, 0, 0), 0);
    EXPECT_EQ(hooks_.CallFirst(WH_GETMESSAGE, 0, 0, 0), 10);
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[1].who, '1');
}

TEST_F(WindowServicesTest, WindowsKeepTheirHandleAndStartWithTheDefaultProcedure)
{
    const HWND handle = windows_.Attach();
    EXPECT_NE(handle, HWND{});
    EXPECT_NE(handle, HWND_TOPMOST);
    EXPECT_NE(windows_.Attach(), handle);
    EXPECT_EQ(windows_.Procedure(handle), &WindowTable::DefaultProcedure);
    // The default procedure answers WM_HOTKEY with 0.
    EXPECT_EQ(windows_.Deliver(handle, WM_HOTKEY, 1, 2), 0);
    // ReplaceProcedure returns the procedure it replaced. For a handle that is not in the table,
    // it returns nullptr.
    EXPECT_EQ(windows_.ReplaceProcedure(handle, &WatchingProcedure), &WindowTable::DefaultProcedure);
    EXPECT_EQ(windows_.ReplaceProcedure(HandleFromNumber<HWND>(NumberFromHandle(handle) + 1), &WatchingProcedure),
              nullptr);
    windows_.Detach(handle);
    EXPECT_EQ(windows_.Procedure(handle), nullptr);
}

TEST_F(WindowServicesTest, PostedMessagesAreTakenOffInTheEventLoopHooksFirst)
{
    const HWND handle = windows_.Attach();
    windows_.ReplaceProcedure(handle, &WatchingProcedure);
    hooks_.Install(WH_GETMESSAGE, &WatchingGetMessageHook);

    // A message with window 0 reaches the hooks, but no procedure records it.
    queue_.Post(MSG{0, WM_CANCELJOURNAL, 0, 0, 0, {}});
    queue_.Post(MSG{handle, 0x401, 1, 0, 0, {}});
    EXPECT_TRUE(calls.empty()) << "nothing runs inside Post";
    EXPECT_EQ(drainRequests_, 1) << "one drain serves every message posted before it";
    RunUntilIdle();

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
    // Detached before the drain: the hook still sees the message, but no procedure does.
    windows_.Detach(handle);
    RunUntilIdle();
    EXPECT_EQ(queue_.Size(), 0U);
    EXPECT_EQ(calls.back().who, 'h');
}

TEST_F(WindowServicesTest, PeekShowsTheMessageWithoutTakingItOff)
{
    hooks_.Install(WH_GETMESSAGE, &WatchingGetMessageHook);
    queue_.Post(MSG{0, WM_CANCELJOURNAL, 0, 0, 0, {}});
    MSG peeked{};
    // Peeking runs the hooks with PM_NOREMOVE and leaves the message queued for the drain, which
    // passes PM_REMOVE.
    ASSERT_TRUE(queue_.Peek(peeked, PM_NOREMOVE));
    EXPECT_EQ(peeked.message, WM_CANCELJOURNAL);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].wParam, PM_NOREMOVE);
    EXPECT_EQ(queue_.Size(), 1U);
    RunUntilIdle();
    EXPECT_EQ(queue_.Size(), 0U);
    EXPECT_EQ(calls.back().wParam, PM_REMOVE);
}

// Each drain delivers what was queued when it began and hands the rest to a
// later turn, so the event loop gets to everything else in between.
TEST_F(WindowServicesTest, AProcedureThatAlwaysPostsDoesNotHoldUpTheEventLoop)
{
    const HWND handle = windows_.Attach();
    windows_.ReplaceProcedure(handle, &EverPostingProcedure);
    queue_.Post(MSG{handle, 0x401, 0, 0, 0, {}});
    // The posted message asks for a second drain and stays queued instead of being delivered in
    // this one.
    ASSERT_TRUE(RunOneDrain());
    EXPECT_EQ(calls.size(), 1U);
    EXPECT_EQ(drainRequests_, 1) << "the message it posted waits for the next turn";
    EXPECT_EQ(queue_.Size(), 1U);
}

} // namespace
