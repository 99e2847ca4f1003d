// QLookup: looks questions up in a question bank of the user's own while the
// user works in another application.
#include <QApplication>

#include <cstdio>

#include "search_window/program.h"

int main(int argc, char* argv[])
{
    // Checked before Qt starts, which would end the program with a long
    // message of its own.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("qlookup: no X11 display (DISPLAY is not set)\n", stderr);
        return 1;
    }
    // The desktop services are those of X11, also inside a Wayland session.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const std::unique_ptr<Program> program = Program::Start();
    if (!program) {
        std::fputs("qlookup: cannot reach the X11 display\n", stderr);
        return 1;
    }
    return app.exec();
}
