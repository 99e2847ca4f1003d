// One copy of the program per user session. The first start becomes the
// running copy; a later start hands it a small command and ends. Each desktop
// carries the commands its own way: platform/posix/running_copy_socket.h (a
// lock and a local socket in the user's runtime directory) and
// platform/win32/running_copy.h (a named mutex in the session and a
// registered window message).
#pragma once

#include <optional>
#include <string_view>

enum class CopyCommand : unsigned {
    Show = 1, // show the window as F8 does
};

// The command as a later start writes it: "show".
std::string_view CopyCommandName(CopyCommand command);
// Null for a name that is no command.
std::optional<CopyCommand> CopyCommandNamed(std::string_view name);
