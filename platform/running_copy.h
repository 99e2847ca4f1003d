// One copy of the program per user session. The first start becomes the
// running copy; a later start hands it a small command and ends. Each desktop
// carries the commands its own way: platform/posix/running_copy_socket.h (a
// lock and a local socket in the user's runtime directory) and
// platform/win32/running_copy.h (a named mutex in the session and a
// registered window message).
#pragma once

#include <optional>
#include <span>
#include <string_view>

enum class CopyCommand : unsigned {
    Show = 1,   // show the window as F8 does
    Hide = 2,   // hide it as F7 does
    Toggle = 3, // hide it when it is shown, else show it
};

// The command as a later start writes it: "show", "hide", "toggle".
std::string_view CopyCommandName(CopyCommand command);
// Null for a name that is no command.
std::optional<CopyCommand> CopyCommandNamed(std::string_view name);

// The options a start takes, so that a desktop's own key bindings can run
// them: none (a plain start, or the running copy's window shown), or one of
// --show, --hide and --toggle. Null for anything else.
std::optional<CopyCommand> CopyCommandOfOptions(std::span<const std::string_view> options);
// What a start with options it does not know writes to its error output
// before it ends with kUsageExitCode.
inline constexpr char kStartUsage[] = "usage: qlookup [--show | --hide | --toggle]\n";
inline constexpr int kUsageExitCode = 2;

// Whether a start with `command` runs the program when no copy runs: a
// window to hide is no reason to open one.
bool StartsTheProgram(CopyCommand command);
