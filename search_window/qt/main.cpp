// QLookup: looks questions up in a question bank of the user's own while the
// user works in another application.
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/posix/running_copy_socket.h"
#include "platform/qt_backend.h"
#include "platform/running_copy.h"
#include "search_window/qt/program.h"
#include "search_window/qt/running_copy_listener.h"

namespace {

// How long a later start waits for the running copy to answer, or for one
// that is still starting to listen.
constexpr std::chrono::seconds kHandOverPatience{10};

// One copy per desktop session: a later start asks the running copy to show
// its window. Empty `running` with `done` unset: go on as an unguarded copy.
struct OneCopy {
    std::unique_ptr<RunningCopySocket> running;
    bool done = false;
    int exitCode = 0;
};

OneCopy ClaimTheSession()
{
    OneCopy result;
    const char* session = std::getenv(BackendFacts().sessionVariable);
    std::string problem;
    const std::optional<RunningCopyPlace> place = RunningCopyPlaceFor(session != nullptr ? session : "", problem);
    if (place) {
        SessionStart start = ClaimOrHandOver(*place, CopyCommandName(CopyCommand::Show), kHandOverPatience, problem);
        if (start.handedOver) {
            result.done = true;
            return result;
        }
        if (start.running) {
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
    std::fprintf(stderr, "qlookup: %s; starting without checking for another copy\n", problem.c_str());
    return result;
}

} // namespace

int main(int /*argc*/, char* argv[])
{
    const std::string unreachable = WhyDesktopIsUnreachable();
    if (!unreachable.empty()) {
        std::fprintf(stderr, "qlookup: %s\n", unreachable.c_str());
        return 1;
    }
    OneCopy oneCopy = ClaimTheSession();
    if (oneCopy.done) {
        return oneCopy.exitCode;
    }
    qputenv("QT_QPA_PLATFORM", BackendFacts().platformPlugin);
    // The program takes no arguments, and none of the toolkit's own options
    // (-reverse, -style, ...) either: it sees only its name.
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
