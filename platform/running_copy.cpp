#include "platform/running_copy.h"

namespace {

constexpr CopyCommand kCommands[] = {CopyCommand::Show, CopyCommand::Hide, CopyCommand::Toggle};

} // namespace

std::string_view CopyCommandName(CopyCommand command)
{
    switch (command) {
    case CopyCommand::Show:
        return "show";
    case CopyCommand::Hide:
        return "hide";
    case CopyCommand::Toggle:
        return "toggle";
    }
    return {};
}

std::optional<CopyCommand> CopyCommandNamed(std::string_view name)
{
    for (const CopyCommand command : kCommands) {
        if (name == CopyCommandName(command)) {
            return command;
        }
    }
    return std::nullopt;
}

std::optional<CopyCommand> CopyCommandOfOptions(std::span<const std::string_view> options)
{
    if (options.empty()) {
        return CopyCommand::Show;
    }
    if (options.size() == 1 && options[0].starts_with("--")) {
        return CopyCommandNamed(options[0].substr(2));
    }
    return std::nullopt;
}

bool StartsTheProgram(CopyCommand command)
{
    return command != CopyCommand::Hide;
}
