// QLookup: looks questions up in a question bank of the user's own while the
// user works in another application.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/running_copy_socket.h"
#include "platform/qt/qt_backend.h"
#include "platform/running_copy.h"
#include "search_window/qt/program.h"
#include "search_window/qt/running_copy_listener.h"

namespace {

// How long a later start waits for the running copy to answer, or for one
// that is still starting to listen.
constexpr std::chrono::seconds kHandOverPatience{10};

// One copy per desktop session: a later start hands the running copy its
// command (showing the window, for a plain start). Empty `running` with `done`
// unset: go on as an unguarded copy.
struct OneCopy {
    std::unique_ptr<RunningCopySocket> running;
    bool done = false;
    int exitCode = 0;
};

OneCopy ClaimTheSession(CopyCommand command)
{
    OneCopy result;
    const char* session = std::getenv(BackendFacts().sessionVariable);
    std::string problem;
    const std::optional<RunningCopyPlace> place = RunningCopyPlaceFor(session != nullptr ? session : "", problem);
    if (place) {
        SessionStart start = ClaimOrHandOver(*place, CopyCommandName(command), kHandOverPatience, problem);
        if (start.handedOver) {
            result.done = true;
            return result;
        }
        if (start.running) {
            // No copy ran: this start runs the program, or has nothing to do.
            result.done = !StartsTheProgram(command);
            result.running = std::move(start.running);
            return result;
        }
        if (problem.empty()) {
            std::fprintf(stderr, "qlookup: another copy runs in this session but does not answer\n");
            result.done = true;
            result.exitCode = 1;
            return result;
        }
    }
    if (!StartsTheProgram(command)) {
        std::fprintf(stderr, "qlookup: %s\n", problem.c_str());
        result.done = true;
        result.exitCode = 1;
        return result;
    }
    std::fprintf(stderr, "qlookup: %s; starting without checking for another copy\n", problem.c_str());
    return result;
}

// The command of the start's options (argv after the program's name).
std::optional<CopyCommand> CommandOfArguments(int argc, char* argv[])
{
    const std::vector<std::string_view> options(argv + 1, argv + argc);
    return CopyCommandOfOptions(options);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::optional<CopyCommand> command = CommandOfArguments(argc, argv);
    if (!command) {
        std::fputs(kStartUsage, stderr);
        return kUsageExitCode;
    }
    const std::string unreachable = WhyDesktopIsUnreachable();
    if (!unreachable.empty()) {
        std::fprintf(stderr, "qlookup: %s\n", unreachable.c_str());
        return 1;
    }
    OneCopy oneCopy = ClaimTheSession(*command);
    if (oneCopy.done) {
        return oneCopy.exitCode;
    }
    qputenv("QT_QPA_PLATFORM", BackendFacts().platformPlugin);
    // The toolkit sees none of the options, and none of its own (-reverse,
    // -style, ...) are taken: it sees only the program's name.
    int toolkitArgumentCount = 1;
    QApplication app(toolkitArgumentCount, argv);
    const std::unique_ptr<Program> program = Program::Start();
    if (!program) {
        std::fprintf(stderr, "qlookup: %s\n", BackendFacts().unreachableMessage);
        return 1;
    }
    // Declared after the program: gone before the window it shows.
    std::unique_ptr<RunningCopyListener> listener;
    if (oneCopy.running) {
        listener = std::make_unique<RunningCopyListener>(std::move(oneCopy.running));
    }
    return app.exec();
}
