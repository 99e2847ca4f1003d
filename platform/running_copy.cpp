#include "platform/running_copy.h"

std::string_view CopyCommandName(CopyCommand command)
{
    switch (command) {
    case CopyCommand::Show:
        return "show";
    }
    return {};
}

std::optional<CopyCommand> CopyCommandNamed(std::string_view name)
{
    if (name == CopyCommandName(CopyCommand::Show)) {
        return CopyCommand::Show;
    }
    return std::nullopt;
}
