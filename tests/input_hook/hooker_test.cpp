// Translation of input records into Hooker events, and the installation,
// removal and re-arming of the hooks, on the fake desktop.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "input_hook/hook_procs.h"
#include "input_hook/hooker.h"
#include "tests/support/fake_desktop.h"

namespace {

struct Raised {
    std::string event;
    int16_t first; // Button or KeyCode
    int16_t shift;
    float x;
    float y;

    bool operator==(const Raised&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Raised& raised)
{
    return out << raised.event << "(" << raised.first << ", " << raised.shift << ", " << raised.x << ", "
               << raised.y << ")";
}

class HookerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHook::hJournalHook = 0;
        mHook::hGetMessageHook = 0;
        hooker_ = std::make_unique<Hooker>(desktop_);
        BindAll(*hooker_);
    }

    void BindAll(Hooker& hooker)
    {
        auto mouse = [this](std::string name) {
            return [this, name](int16_t& Button, int16_t& Shift, float& x, float& y) {
                raised_.push_back({name, Button, Shift, x, y});
            };
        };
        hooker.MouseDown = mouse("MouseDown");
        hooker.MouseUp = mouse("MouseUp");
        hooker.MouseMove = mouse("MouseMove");
        hooker.KeyDown = [this](int16_t& KeyCode, int16_t& Shift) { raised_.push_back({"KeyDown", KeyCode, Shift, 0, 0}); };
        hooker.KeyUp = [this](int16_t& KeyCode, int16_t& Shift) { raised_.push_back({"KeyUp", KeyCode, Shift, 0, 0}); };
        hooker.SysKeyDown = [this](int16_t& KeyCode) { raised_.push_back({"SysKeyDown", KeyCode, 0, 0, 0}); };
        hooker.SysKeyUp = [this](int16_t& KeyCode) { raised_.push_back({"SysKeyUp", KeyCode, 0, 0, 0}); };
    }

    // Hands a record to the hook procedure as the desktop would.
    void Deliver(EVENTMSG& record)
    {
        mHook::JournalRecordProc(HC_ACTION, 0, reinterpret_cast<LPARAM>(&record));
    }

    FakeDesktop desktop_;
    std::unique_ptr<Hooker> hooker_;
    std::vector<Raised> raised_;
};

// --- Translation ---

struct TranslationCase {
    const char* name;
    UINT message;
    UINT paramL;
    UINT paramH;
    std::set<int> keysDown;
    std::optional<Raised> expected;
};

void PrintTo(const TranslationCase& c, std::ostream* out)
{
    *out << c.name;
}

class TranslationTest : public HookerTest, public ::testing::WithParamInterface<TranslationCase> {};

TEST_P(TranslationTest, RaisesTheEventWithItsArguments)
{
    const TranslationCase& c = GetParam();
    desktop_.keysDown = c.keysDown;
    EVENTMSG record{c.message, c.paramL, c.paramH, 1234, 0};
    Deliver(record);
    if (c.expected) {
        ASSERT_EQ(raised_.size(), 1U);
        EXPECT_EQ(raised_[0], *c.expected);
    } else {
        EXPECT_TRUE(raised_.empty());
    }
}

constexpr UINT kMinus5 = static_cast<UINT>(-5);

INSTANTIATE_TEST_SUITE_P(
    Records, TranslationTest,
    ::testing::Values(
        TranslationCase{"MoveNothingHeld", WM_MOUSEMOVE, 10, 20, {}, Raised{"MouseMove", 0, 0, 10, 20}},
        TranslationCase{"MoveLeftAndRightHeld", WM_MOUSEMOVE, 10, 20, {VK_LBUTTON, VK_RBUTTON},
                        Raised{"MouseMove", 3, 0, 10, 20}},
        TranslationCase{"MoveMiddleWithShiftAndAlt", WM_MOUSEMOVE, 1599, 999, {VK_MBUTTON, VK_SHIFT, VK_MENU},
                        Raised{"MouseMove", 4, 5, 1599, 999}},
        TranslationCase{"MoveNegativeCoordinates", WM_MOUSEMOVE, kMinus5, kMinus5, {},
                        Raised{"MouseMove", 0, 0, -5, -5}},
        TranslationCase{"LeftDownTakesButtonFromMessage", WM_LBUTTONDOWN, 1, 2, {VK_RBUTTON},
                        Raised{"MouseDown", 1, 0, 1, 2}},
        TranslationCase{"RightDownWhateverIsHeld", WM_RBUTTONDOWN, 1, 2, {VK_LBUTTON, VK_MBUTTON},
                        Raised{"MouseDown", 2, 0, 1, 2}},
        TranslationCase{"MiddleDownWithCtrl", WM_MBUTTONDOWN, 1, 2, {VK_CONTROL}, Raised{"MouseDown", 4, 2, 1, 2}},
        TranslationCase{"LeftUp", WM_LBUTTONUP, 3, 4, {}, Raised{"MouseUp", 1, 0, 3, 4}},
        TranslationCase{"RightUpWithAllModifiers", WM_RBUTTONUP, 3, 4, {VK_SHIFT, VK_CONTROL, VK_MENU},
                        Raised{"MouseUp", 2, 7, 3, 4}},
        TranslationCase{"MiddleUp", WM_MBUTTONUP, 3, 4, {}, Raised{"MouseUp", 4, 0, 3, 4}},
        TranslationCase{"KeyDownWithShift", WM_KEYDOWN, 0x1E41, 1, {VK_SHIFT}, Raised{"KeyDown", 'A', 1, 0, 0}},
        TranslationCase{"KeyUpWithCtrl", WM_KEYUP, 0x1E41, 1, {VK_CONTROL}, Raised{"KeyUp", 'A', 2, 0, 0}},
        TranslationCase{"SysKeyDown", WM_SYSKEYDOWN, 0x2D58, 1, {VK_MENU}, Raised{"SysKeyDown", 'X', 0, 0, 0}},
        TranslationCase{"SysKeyUp", WM_SYSKEYUP, 0x2D58, 1, {VK_MENU}, Raised{"SysKeyUp", 'X', 0, 0, 0}},
        TranslationCase{"AltItselfDown", WM_SYSKEYDOWN, 0x3812, 1, {VK_MENU}, std::nullopt},
        TranslationCase{"AltItselfUp", WM_SYSKEYUP, 0x3812, 1, {}, std::nullopt},
        TranslationCase{"Wheel", WM_MOUSEWHEEL, 5, 6, {VK_LBUTTON}, std::nullopt},
        TranslationCase{"HorizontalWheel", WM_MOUSEHWHEEL, 5, 6, {}, std::nullopt},
        TranslationCase{"ExtraButton", WM_XBUTTONDOWN, 5, 6, {}, std::nullopt},
        TranslationCase{"NoMessage", 0, 5, 6, {}, std::nullopt}),
    [](const ::testing::TestParamInfo<TranslationCase>& info) { return std::string(info.param.name); });

TEST_F(HookerTest, MasksAreReadInTheirOrderAndOnlyWhereNeeded)
{
    const std::vector<int> shiftQueries{VK_SHIFT, VK_CONTROL, VK_MENU};
    const std::vector<int> buttonQueries{VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    struct Case {
        UINT message;
        std::vector<int> queries;
    };
    std::vector<int> both = buttonQueries;
    both.insert(both.end(), shiftQueries.begin(), shiftQueries.end());
    for (const Case& c : {Case{WM_MOUSEMOVE, both}, Case{WM_LBUTTONDOWN, shiftQueries},
                          Case{WM_RBUTTONUP, shiftQueries}, Case{WM_KEYDOWN, shiftQueries},
                          Case{WM_KEYUP, shiftQueries}, Case{WM_SYSKEYDOWN, {}}, Case{WM_SYSKEYUP, {}},
                          Case{WM_MOUSEWHEEL, {}}}) {
        desktop_.keyStateQueries.clear();
        EVENTMSG record{c.message, 0x41, 0, 0, 0};
        Deliver(record);
        EXPECT_EQ(desktop_.keyStateQueries, c.queries) << "message 0x" << std::hex << c.message;
    }
}

// --- Write-back of key records ---

struct WriteBackCase {
    const char* name;
    UINT message;
    UINT paramL;
    int newKeyCode; // what the handler leaves in KeyCode; -1 leaves it alone
    UINT expectedParamL;
};

void PrintTo(const WriteBackCase& c, std::ostream* out)
{
    *out << c.name;
}

class WriteBackTest : public HookerTest, public ::testing::WithParamInterface<WriteBackCase> {};

TEST_P(WriteBackTest, KeyCodeReplacesOnlyTheLowByte)
{
    const WriteBackCase& c = GetParam();
    auto change = [&](int16_t& KeyCode) {
        if (c.newKeyCode >= 0) {
            KeyCode = static_cast<int16_t>(c.newKeyCode);
        }
    };
    hooker_->KeyDown = [&](int16_t& KeyCode, int16_t&) { change(KeyCode); };
    hooker_->KeyUp = [&](int16_t& KeyCode, int16_t&) { change(KeyCode); };
    hooker_->SysKeyDown = [&](int16_t& KeyCode) { change(KeyCode); };
    hooker_->SysKeyUp = [&](int16_t& KeyCode) { change(KeyCode); };
    EVENTMSG record{c.message, c.paramL, 0x77, 4321, HandleFromNumber<HWND>(0x99)};
    Deliver(record);
    EXPECT_EQ(record.paramL, c.expectedParamL);
    EXPECT_EQ(record.message, c.message);
    EXPECT_EQ(record.paramH, 0x77U);
    EXPECT_EQ(record.time, 4321U);
    EXPECT_EQ(NumberFromHandle(record.hwnd), 0x99U);
}

INSTANTIATE_TEST_SUITE_P(
    Records, WriteBackTest,
    ::testing::Values(WriteBackCase{"KeyAWithScanCodeKept", WM_KEYDOWN, 0x1E41, 0x42, 0x1E42},
                      WriteBackCase{"TabWithScanCodeKept", WM_KEYDOWN, 0x0F09, 0x42, 0x0F42},
                      WriteBackCase{"HighBitsKept", WM_KEYUP, 0xABCD1E41, 0x42, 0xABCD1E42},
                      WriteBackCase{"OnlyTheLowByteOfKeyCode", WM_KEYDOWN, 0x1E41, 0x1FF, 0x1EFF},
                      WriteBackCase{"NegativeKeyCode", WM_KEYDOWN, 0x1E41, 0xFFFF, 0x1EFF},
                      WriteBackCase{"UnchangedKeyCode", WM_KEYDOWN, 0x1E41, -1, 0x1E41},
                      WriteBackCase{"SysKey", WM_SYSKEYDOWN, 0x2D58, 0x20, 0x2D20},
                      WriteBackCase{"AltSuppressedWrittenBackUnchanged", WM_SYSKEYDOWN, 0x3812, 0x20, 0x3812},
                      WriteBackCase{"AltUpSuppressed", WM_SYSKEYUP, 0x3812, 0x20, 0x3812}),
    [](const ::testing::TestParamInfo<WriteBackCase>& info) { return std::string(info.param.name); });

TEST_F(HookerTest, MouseAndOtherRecordsAreNeverWrittenBack)
{
    hooker_->MouseDown = [](int16_t& Button, int16_t& Shift, float& x, float& y) {
        Button = 9;
        Shift = 9;
        x = 9;
        y = 9;
    };
    for (const UINT message : std::initializer_list<UINT>{WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_MOUSEMOVE, 0x0400}) {
        EVENTMSG record{message, 0x1E41, 0x22, 1, HandleFromNumber<HWND>(2)};
        EVENTMSG before = record;
        Deliver(record);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    }
}

TEST_F(HookerTest, KeyRecordsAreWrittenBackWithNoHandlerBound)
{
    Hooker unbound(desktop_);
    EVENTMSG record{WM_KEYDOWN, 0x1E41, 0, 0, 0};
    Deliver(record);
    EXPECT_EQ(record.paramL, 0x1E41U);
    EXPECT_TRUE(raised_.empty());
}

// --- Hook procedures ---

TEST_F(HookerTest, JournalProcForwardsActionRecordsAndCallsTheNextHook)
{
    hooker_->CreateHook();
    desktop_.nextHookResult = 55;
    EVENTMSG record{WM_LBUTTONDOWN, 7, 8, 0, 0};
    EXPECT_EQ(desktop_.DeliverRecord(record), 0) << "the next hook's result is dropped";
    ASSERT_EQ(raised_.size(), 1U);
    ASSERT_EQ(desktop_.nextHookCalls.size(), 1U);
    EXPECT_EQ(desktop_.nextHookCalls[0].hook, mHook::hJournalHook);
    EXPECT_EQ(desktop_.nextHookCalls[0].lParam, reinterpret_cast<LPARAM>(&record));
}

TEST_F(HookerTest, NegativeCodesOnlyPassOnAndOtherCodesCarryNoRecord)
{
    hooker_->CreateHook();
    desktop_.nextHookResult = 55;
    EVENTMSG record{WM_LBUTTONDOWN, 7, 8, 0, 0};
    EXPECT_EQ(mHook::JournalRecordProc(-1, 0, reinterpret_cast<LPARAM>(&record)), 55);
    EXPECT_EQ(mHook::GetMessageProc(-1, 0, 0), 55);
    // HC_SYSMODALON and HC_SYSMODALOFF: lParam is no record address.
    EXPECT_EQ(mHook::JournalRecordProc(4, 0, 0x10), 0);
    EXPECT_EQ(mHook::JournalRecordProc(5, 0, 0x10), 0);
    EXPECT_TRUE(raised_.empty());
    EXPECT_EQ(desktop_.nextHookCalls.size(), 4U);
}

// --- Installation and removal ---

TEST_F(HookerTest, CreateHookInstallsBothHooks)
{
    hooker_->CreateHook();
    ASSERT_EQ(desktop_.installs.size(), 2U);
    const FakeDesktop::Hook& journal = desktop_.installs[0];
    EXPECT_EQ(journal.idHook, WH_JOURNALRECORD);
    EXPECT_EQ(journal.proc, &mHook::JournalRecordProc);
    EXPECT_EQ(journal.module, FakeDesktop::Module());
    EXPECT_EQ(journal.threadId, 0U);
    const FakeDesktop::Hook& getMessage = desktop_.installs[1];
    EXPECT_EQ(getMessage.idHook, WH_GETMESSAGE);
    EXPECT_EQ(getMessage.proc, &mHook::GetMessageProc);
    EXPECT_EQ(getMessage.threadId, desktop_.guiThreadId);
    EXPECT_EQ(mHook::hJournalHook, journal.handle);
    EXPECT_EQ(mHook::hGetMessageHook, getMessage.handle);
    EXPECT_TRUE(hooker_->HookState());
}

TEST_F(HookerTest, CreateHookInstallsOnlyWhatIsMissing)
{
    hooker_->CreateHook();
    hooker_->CreateHook();
    EXPECT_EQ(desktop_.installs.size(), 2U);

    desktop_.CancelJournalHook();
    mHook::hJournalHook = 0;
    hooker_->CreateHook();
    ASSERT_EQ(desktop_.installs.size(), 3U);
    EXPECT_EQ(desktop_.installs[2].idHook, WH_JOURNALRECORD);
}

TEST_F(HookerTest, RefusedHooksLeaveZeroHandlesAndAreTriedAgain)
{
    desktop_.refuseHooks = true;
    hooker_->CreateHook();
    EXPECT_EQ(mHook::hJournalHook, HHOOK{});
    EXPECT_EQ(mHook::hGetMessageHook, HHOOK{});
    EXPECT_FALSE(hooker_->HookState());
    desktop_.refuseHooks = false;
    hooker_->CreateHook();
    EXPECT_EQ(desktop_.installs.size(), 4U);
    EXPECT_TRUE(hooker_->HookState());
}

TEST_F(HookerTest, RemoveHookUnhooksGetMessageThenJournal)
{
    hooker_->CreateHook();
    const HHOOK journal = mHook::hJournalHook;
    const HHOOK getMessage = mHook::hGetMessageHook;
    hooker_->RemoveHook();
    EXPECT_EQ(desktop_.unhooks, (std::vector<HHOOK>{getMessage, journal}));
    EXPECT_EQ(mHook::hJournalHook, HHOOK{});
    EXPECT_EQ(mHook::hGetMessageHook, HHOOK{});
    EXPECT_TRUE(desktop_.InstalledHookCount() == 0);
    EXPECT_FALSE(hooker_->HookState());
}

TEST_F(HookerTest, RemoveHookWithNothingInstalledStillUnhooksTwice)
{
    hooker_->RemoveHook();
    EXPECT_EQ(desktop_.unhooks, (std::vector<HHOOK>{0, 0}));
    EXPECT_EQ(mHook::hJournalHook, HHOOK{});
    EXPECT_EQ(mHook::hGetMessageHook, HHOOK{});
}

// --- Re-arming ---

TEST_F(HookerTest, CancelledJournalHookIsReArmedWhenTheNoticeIsRemovedNotWhenPeeked)
{
    hooker_->CreateHook();
    const HHOOK getMessage = mHook::hGetMessageHook;
    desktop_.CancelJournalHook();
    EXPECT_TRUE(hooker_->HookState()) << "the get-message hook is still there";
    ASSERT_EQ(desktop_.posted.size(), 1U);

    MSG notice{0, WM_CANCELJOURNAL, 0, 0, 0, {}};
    desktop_.DeliverMessage(notice, PM_NOREMOVE);
    EXPECT_EQ(desktop_.installs.size(), 2U) << "a peek does not re-arm";

    desktop_.DeliverMessage(notice, PM_REMOVE);
    ASSERT_EQ(desktop_.installs.size(), 3U);
    EXPECT_EQ(desktop_.installs[2].idHook, WH_JOURNALRECORD);
    EXPECT_EQ(mHook::hJournalHook, desktop_.installs[2].handle);
    EXPECT_EQ(mHook::hGetMessageHook, getMessage);
    EXPECT_TRUE(desktop_.unhooks.empty()) << "the cancelled hook is not unhooked";
    EXPECT_TRUE(raised_.empty());

    EVENTMSG record{WM_LBUTTONDOWN, 1, 2, 0, 0};
    desktop_.DeliverRecord(record);
    EXPECT_EQ(raised_.size(), 1U);
}

TEST_F(HookerTest, OtherMessagesTakenOffDoNothing)
{
    hooker_->CreateHook();
    for (const UINT message : std::initializer_list<UINT>{WM_HOTKEY, WM_KEYDOWN, 0x004C}) {
        MSG msg{HandleFromNumber<HWND>(0x10), message, WM_CANCELJOURNAL, WM_CANCELJOURNAL, 0, {}};
        desktop_.DeliverMessage(msg, PM_REMOVE);
    }
    EXPECT_EQ(desktop_.installs.size(), 2U);
    EXPECT_TRUE(raised_.empty());
}

// --- Creation and destruction ---

TEST_F(HookerTest, DestroyingRemovesInstalledHooks)
{
    hooker_->CreateHook();
    hooker_.reset();
    EXPECT_EQ(desktop_.unhooks.size(), 2U);
    EXPECT_TRUE(desktop_.InstalledHookCount() == 0);
}

TEST_F(HookerTest, DestroyingWithNothingInstalledCallsNothing)
{
    hooker_.reset();
    EXPECT_TRUE(desktop_.unhooks.empty());
}

TEST_F(HookerTest, TheNewestHookerReceivesAndADestroyedOneIsNeverCalled)
{
    EXPECT_EQ(mHook::HookerPtr, hooker_.get());
    auto second = std::make_unique<Hooker>(desktop_);
    int secondCalls = 0;
    second->MouseDown = [&](int16_t&, int16_t&, float&, float&) { ++secondCalls; };
    EXPECT_EQ(mHook::HookerPtr, second.get());

    EVENTMSG record{WM_LBUTTONDOWN, 1, 2, 0, 0};
    Deliver(record);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(raised_.empty());

    hooker_.reset(); // not the current one: the address stays with the second
    EXPECT_EQ(mHook::HookerPtr, second.get());
    second.reset();
    EXPECT_EQ(mHook::HookerPtr, nullptr);
    Deliver(record); // would reach freed memory if the address were kept
    mHook::ForwardToHooker(mHook::HookerPtr, WM_CANCELJOURNAL);
    EXPECT_TRUE(desktop_.installs.empty());
}

} // namespace
