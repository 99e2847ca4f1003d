// QLookup: looks questions up in a question bank of the user's own while the
// user works in another application.
#include <QApplication>

#include <cstdio>
#include <string>

#include "platform/qt_backend.h"
#include "search_window/qt/program.h"

int main(int /*argc*/, char* argv[])
{
    const std::string unreachable = WhyDesktopIsUnreachable();
    if (!unreachable.empty()) {
        std::fprintf(stderr, "qlookup: %s\n", unreachable.c_str());
        return 1;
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
    return app.exec();
}
