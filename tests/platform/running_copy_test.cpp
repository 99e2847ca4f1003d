// The options a start of the program takes, and the commands they hand the
// running copy.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/running_copy.h"

namespace {

// Each case pairs options with the command expected from them, or nullopt for refused options: no
// options give Show, and only the exact spellings "--show", "--hide" and "--toggle" alone are
// accepted; a bare word, a single dash, other case, a trailing '=', a lone "--", an empty string,
// two options (even equal ones) and an unknown option are refused.
TEST(RunningCopyTest, OptionsNameTheCommandOrAreRefused)
{
    const struct {
        std::vector<std::string_view> options;
        std::optional<CopyCommand> command;
    } cases[] = {
        {{}, CopyCommand::Show},
        {{"--show"}, CopyCommand::Show},
        {{"--hide"}, CopyCommand::Hide},
        {{"--toggle"}, CopyCommand::Toggle},
        {{"show"}, std::nullopt},
        {{"-show"}, std::nullopt},
        {{"--SHOW"}, std::nullopt},
        {{"--show="}, std::nullopt},
        {{"--"}, std::nullopt},
        {{""}, std::nullopt},
        {{"--show", "--hide"}, std::nullopt},
        {{"--hide", "--hide"}, std::nullopt},
        {{"--help"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // An empty list has no first option to print, so the message shows "(none)" and the count
        // instead.
        const std::string_view first = c.options.empty() ? "(none)" : c.options[0];
        EXPECT_EQ(CopyCommandOfOptions(c.options), c.command) << first << " of " << c.options.size();
    }
}

TEST(RunningCopyTest, EachCommandTravelsUnderItsOwnName)
{
    // Round trip: the name each command is sent under must read back as that same command.
    for (const CopyCommand command : {CopyCommand::Show, CopyCommand::Hide, CopyCommand::Toggle}) {
        EXPECT_EQ(CopyCommandNamed(CopyCommandName(command)), command) << CopyCommandName(command);
    }
    // Names match exactly, so an empty name or one with a trailing newline is no command.
    EXPECT_EQ(CopyCommandNamed(""), std::nullopt);
    EXPECT_EQ(CopyCommandNamed("show\n"), std::nullopt);
    // Of the three commands, only Hide is expected not to start the program.
    EXPECT_FALSE(StartsTheProgram(CopyCommand::Hide));
    EXPECT_TRUE(StartsTheProgram(CopyCommand::Toggle));
    EXPECT_TRUE(StartsTheProgram(CopyCommand::Show));
}

} // namespace
