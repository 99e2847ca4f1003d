// The watchdog of the low-level hooks with a fake clock and a fake system:
// input the hooks never see (elevated windows, the secure desktop) leaves
// live hooks alone, hooks the system dropped are re-armed.
#include <gtest/gtest.h>

#include "platform/shared/hook_watchdog.h"

namespace {

class FakeHookService final : public HookWatchdog::Service {
public:
    DWORD now = 50'000;
    std::optional<DWORD> lastInput = 50'000;
    bool hooksInPlace = true;   // the system still calls the hooks
    bool otherDesktop = false;  // the secure desktop takes the input
    int probes = 0;
    int rearms = 0;
    HookWatchdog* watchdog = nullptr;

    DWORD Now() override { return now; }
    std::optional<DWORD> LastInputTime() override { return lastInput; }
    UINT SendProbe() override
    {
        ++probes;
        if (otherDesktop) {
            return 0;
        }
        if (hooksInPlace) {
            watchdog->OnProbeSeen();
            watchdog->OnProbeSeen();
        }
        return 2;
    }
    void Rearm() override
    {
        ++rearms;
        hooksInPlace = true;
    }
};

class HookWatchdogTest : public ::testing::Test {
protected:
    // Input the system sees at the current time; the hooks see it too when
    // they are in place and the input goes to a window they may watch.
    void Input(bool seenByHooks)
    {
        service.lastInput = service.now;
        if (seenByHooks && service.hooksInPlace) {
            watchdog.OnEventSeen(service.now);
        }
    }
    // `seconds` of the user working, input every 100 ms, the watchdog
    // looking every 500 ms.
    void Work(double seconds, bool seenByHooks)
    {
        for (DWORD elapsed = 0; elapsed < seconds * 1000; elapsed += 100) {
            service.now += 100;
            Input(seenByHooks);
            if (service.now % HookWatchdog::kCheckIntervalMs == 0) {
                watchdog.Check();
            }
        }
    }

    FakeHookService service;
    HookWatchdog watchdog{service};
    void SetUp() override { service.watchdog = &watchdog; }
};

TEST_F(HookWatchdogTest, InputTheHooksSeeNeedsNoProbe)
{
    Work(10, true);
    EXPECT_EQ(service.probes, 0);
    EXPECT_EQ(service.rearms, 0);
}

TEST_F(HookWatchdogTest, InputTheHooksNeverSeeDoesNotRearmLiveHooks)
{
    Work(10, false);
    EXPECT_EQ(service.rearms, 0);
    EXPECT_GE(service.probes, 1);
    EXPECT_LE(service.probes, 10) << "at most one probe per grace time and look";
    // Back in a window the hooks watch: no more probes.
    const int probes = service.probes;
    Work(5, true);
    EXPECT_EQ(service.probes, probes);
}

TEST_F(HookWatchdogTest, HooksTheSystemDroppedAreRearmedOnce)
{
    Work(2, true);
    service.hooksInPlace = false;
    Work(3, true);
    EXPECT_EQ(service.rearms, 1);
    // The new hooks see the input again.
    Work(5, true);
    EXPECT_EQ(service.rearms, 1);
}

TEST_F(HookWatchdogTest, ShortUnseenInputIsGivenTimeToArrive)
{
    service.now += 100;
    Input(false);
    watchdog.Check();
    service.now += HookWatchdog::kGraceMs - 200;
    watchdog.Check();
    EXPECT_EQ(service.probes, 0);
    service.now += 200;
    watchdog.Check();
    EXPECT_EQ(service.probes, 1);
}

TEST_F(HookWatchdogTest, WhileTheSecureDesktopTakesTheInputNothingIsRearmed)
{
    service.otherDesktop = true;
    service.hooksInPlace = false;
    Work(10, false);
    EXPECT_EQ(service.rearms, 0);
    // Back on the desktop the probe finds the hooks gone.
    service.otherDesktop = false;
    Work(3, false);
    EXPECT_EQ(service.rearms, 1);
}

TEST_F(HookWatchdogTest, TheTickCountWrappingAroundChangesNothing)
{
    service.now = 0xFFFFFFFFu - 1'950;
    service.lastInput = service.now;
    HookWatchdog wrapping(service);
    service.watchdog = &wrapping;
    service.hooksInPlace = false;
    for (int step = 0; step < 40; ++step) {
        service.now += 100;
        service.lastInput = service.now;
        if (step % 5 == 4) {
            wrapping.Check();
        }
    }
    EXPECT_EQ(service.rearms, 1);
}

TEST_F(HookWatchdogTest, WithoutTheSystemsInputTimeTheHooksAreLeftAlone)
{
    service.lastInput.reset();
    service.hooksInPlace = false;
    for (int look = 0; look < 20; ++look) {
        service.now += HookWatchdog::kCheckIntervalMs;
        watchdog.Check();
    }
    EXPECT_EQ(service.probes, 0);
    EXPECT_EQ(service.rearms, 0);
}

} // namespace
