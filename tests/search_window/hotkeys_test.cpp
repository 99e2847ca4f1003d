// The window's place among other windows and its hide and show hotkeys, on
// a fake desktop.
#include <gtest/gtest.h>

#include "platform/emulation/window_table.h"
#include "search_window/form1.h"
#include "search_window/hotkeys.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_form_controls.h"

namespace {

// A window of the fake desktop that has run its load steps.
struct LoadedForm {
    explicit LoadedForm(FakeDesktop& desktop) : controls(desktop), form(desktop, clipboard, controls)
    {
        form.Form_Load();
    }

    FakeClipboard clipboard;
    FakeFormControls controls;
    Form1 form;
};

class HotkeysTest : public ::testing::Test {
protected:
    HWND FormWindow() const { return Module1rejian::FormWindow; }
    const FakeDesktop::Window& WindowState() { return desktop.windows.at(FormWindow()); }

    FakeDesktop desktop;
    LoadedForm loaded{desktop};
};

TEST_F(HotkeysTest, LoadPutsTheWindowOnTopAndRegistersF7ThenF8WithoutModifiers)
{
    ASSERT_EQ(desktop.placements.size(), 1u);
    EXPECT_EQ(desktop.placements[0].window, FormWindow());
    EXPECT_EQ(desktop.placements[0].insertAfter, HWND_TOPMOST);
    EXPECT_EQ(desktop.placements[0].flags, SWP_NOMOVE | SWP_NOSIZE);

    ASSERT_EQ(desktop.hotkeys.size(), 2u);
    EXPECT_EQ(desktop.hotkeys[0].id, 181);
    EXPECT_EQ(desktop.hotkeys[0].virtualKey, static_cast<UINT>(VK_F7));
    EXPECT_EQ(desktop.hotkeys[1].id, 443);
    EXPECT_EQ(desktop.hotkeys[1].virtualKey, static_cast<UINT>(VK_F8));
    for (const auto& hotkey : desktop.hotkeys) {
        EXPECT_EQ(hotkey.window, FormWindow());
        EXPECT_EQ(hotkey.modifiers, 0u);
    }
    EXPECT_EQ(Module1rejian::PrevWndProc, &WindowTable::DefaultProcedure);
}

TEST_F(HotkeysTest, HotkeyMessagesHideAndShowTheWindowWithoutActivatingIt)
{
    const struct {
        WPARAM id;
        std::vector<int> commands;
    } cases[] = {
        {181, {SW_HIDE}},
        {443, {SW_SHOWNA}},
        {442, {}}, // somebody else's hotkey id
    };
    for (const auto& c : cases) {
        desktop.windows.at(FormWindow()).showCommands.clear();
        desktop.SendToWindow(FormWindow(), WM_HOTKEY, c.id, 0);
        EXPECT_EQ(WindowState().showCommands, c.commands) << c.id;
    }
    // Other messages only pass through.
    desktop.windows.at(FormWindow()).showCommands.clear();
    desktop.SendToWindow(FormWindow(), 0x0010, 181, 0);
    EXPECT_TRUE(WindowState().showCommands.empty());
}

// A key another program holds fails quietly. The window must stay within
// reach: without F8, F7 is given back, so nothing can hide the window.
TEST_F(HotkeysTest, AKeyHeldByAnotherProgramNeverLeavesHideWithoutShow)
{
    const struct {
        UINT heldElsewhere;
        bool hideKeyHeld;
        bool showKeyHeld;
    } cases[] = {
        {VK_F7, false, true},
        {VK_F8, false, false},
    };
    for (const auto& c : cases) {
        FakeDesktop busyDesktop;
        busyDesktop.keysHeldElsewhere = {c.heldElsewhere};
        const LoadedForm loadedOnBusyDesktop(busyDesktop);
        ASSERT_EQ(busyDesktop.hotkeys.size(), 2u);
        const auto& hide = busyDesktop.hotkeys[0];
        const auto& show = busyDesktop.hotkeys[1];
        EXPECT_EQ(hide.result != 0 && !hide.unregistered, c.hideKeyHeld) << c.heldElsewhere;
        EXPECT_EQ(show.result != 0 && !show.unregistered, c.showKeyHeld) << c.heldElsewhere;
    }
}

// What a later start asks of the running copy goes the way of F7 and F8.
TEST_F(HotkeysTest, CommandsOfALaterStartHideAndShowAsTheHotkeysDo)
{
    const struct {
        bool visibleBefore;
        CopyCommand command;
        bool visibleAfter;
    } cases[] = {
        {false, CopyCommand::Show, true},  {true, CopyCommand::Show, true},
        {true, CopyCommand::Hide, false},  {false, CopyCommand::Hide, false},
        {true, CopyCommand::Toggle, false}, {false, CopyCommand::Toggle, true},
    };
    for (const auto& c : cases) {
        desktop.SendToWindow(FormWindow(), WM_HOTKEY, c.visibleBefore ? 443 : 181, 0);
        desktop.windows.at(FormWindow()).showCommands.clear();
        Module1rejian::ObeyCopyCommand(c.command);
        const std::string_view name = CopyCommandName(c.command);
        EXPECT_EQ(WindowState().visible, c.visibleAfter) << name << " from " << c.visibleBefore;
        if (c.visibleAfter) {
            EXPECT_EQ(WindowState().showCommands.back(), SW_SHOWNA) << name << ": shown without activating it";
        }
    }
}

} // namespace
