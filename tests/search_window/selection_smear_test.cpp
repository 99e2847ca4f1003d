// The smear where the desktop's selections are watched, on a fake desktop:
// which primary selections become the keyword once settled, the clipboard's
// copies, and that nothing is sent, hooked, read or emptied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search_window/form1.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/fake_form_controls.h"
#include "tests/support/fake_selection_watch.h"

namespace {

const std::u16string kRule(64, u'-');
const std::u16string kBank = u"capital of France\tParis\r\ncapital of Italy\tRome\r\n";

class SelectionSmearTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controls.text5 = kBank;
        form.Form_Load();
    }

    void Primary(std::u16string_view text) { watch.Change(WatchedSelection::Primary, text); }
    void Clipboard(std::u16string_view text) { watch.Change(WatchedSelection::Clipboard, text); }

    FakeDesktop desktop;
    FakeClipboard clipboard;
    FakeFormControls controls{desktop};
    FakeSelectionWatch watch;
    Form1 form{desktop, clipboard, controls, &watch};
};

TEST_F(SelectionSmearTest, APrimarySelectionThatHasSettledIsLookedUp)
{
    const std::u16string france = u"capital of France\tParis\r\n" + kRule + u"\r\n";
    const std::u16string italy = u"capital of Italy\tRome\r\n" + kRule + u"\r\n";
    const std::u16string unchanged = u"(unchanged)";
    const struct {
        const char* what;
        std::vector<std::u16string> offers;  // then the selection settles
        std::u16string keyword;
        std::u16string results;
    } cases[] = {
        {"a drag, one step at a time", {u"c", u"capital o", u"capital of F"}, u"capital of F", france},
        {"empty offers between owners", {u"", u"capital of I", u""}, u"capital of I", italy},
        {"only empty offers", {u"", u""}, unchanged, unchanged},
        {"the text last settled, again", {u"capital of I"}, unchanged, unchanged},
        {"a selection across lines", {u"Paris\r\ncapital"}, unchanged, unchanged},
        {"after that, the text settled before it", {u"capital of I"}, u"capital of I", italy},
        {"text that no bank line holds", {u"Berlin"}, u"Berlin", u""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        controls.text1 = unchanged;
        controls.text4 = unchanged;
        watch.settleTimerStarts.clear();
        std::size_t nonEmptyOffers = 0;
        for (const std::u16string& offer : each.offers) {
            Primary(offer);
            nonEmptyOffers += offer.empty() ? 0 : 1;
        }
        watch.ElapseSettleTimer();

        EXPECT_EQ(watch.settleTimerStarts, std::vector<DWORD>(nonEmptyOffers, 200));
        EXPECT_EQ(controls.text1, each.keyword);
        EXPECT_EQ(controls.text4, each.results);
    }
}

TEST_F(SelectionSmearTest, NothingHappensBeforeTheSelectionSettles)
{
    Primary(u"capital");
    EXPECT_EQ(controls.text1, u"关键词");
    EXPECT_EQ(controls.text4Sets, 0);
}

// As the polling after a smear takes a copy: at once, lines and all.
TEST_F(SelectionSmearTest, TextCopiedToTheClipboardIsLookedUpAtOnce)
{
    Clipboard(u"capital of France");
    EXPECT_EQ(controls.text1, u"capital of France");
    EXPECT_EQ(controls.text4, u"capital of France\tParis\r\n" + kRule + u"\r\n");

    Clipboard(u"capital\r\nof");
    EXPECT_EQ(controls.text1, u"capital\r\nof");
    EXPECT_EQ(controls.text4, u"");

    Clipboard(u"");
    EXPECT_EQ(controls.text1, u"capital\r\nof");
    EXPECT_TRUE(watch.settleTimerStarts.empty());
}

TEST_F(SelectionSmearTest, WithAnEmptyBankBoxOnlyTheKeywordIsSet)
{
    controls.text5.clear();
    Clipboard(u"capital");
    Primary(u"Rome");
    watch.ElapseSettleTimer();
    EXPECT_EQ(controls.text1, u"Rome");
    EXPECT_EQ(controls.text4Sets, 0);
}

// The other application's selection and the clipboard stay as they are.
TEST_F(SelectionSmearTest, NoHookNoKeystrokeAndTheClipboardIsLeftAlone)
{
    Primary(u"capital of France");
    watch.ElapseSettleTimer();
    Clipboard(u"capital of Italy");
    EXPECT_TRUE(desktop.installs.empty());
    EXPECT_TRUE(desktop.keyEvents.empty());
    EXPECT_EQ(clipboard.reads, 0);
    EXPECT_EQ(clipboard.clears, 0);
    EXPECT_FALSE(controls.timer1Running);

    form.Form_Unload();
    EXPECT_FALSE(watch.SelectionChanged);
    EXPECT_FALSE(watch.SettleTimer_Timer);
}

} // namespace
