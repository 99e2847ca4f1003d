// Starts the program on the display in DISPLAY, then runs the tests against it.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

#include "tests/e2e/running_program.h"

namespace {
Program* runningProgram = nullptr;
}

Program& RunningProgram()
{
    return *runningProgram;
}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const std::unique_ptr<Program> program = Program::Start();
    if (!program) {
        std::fputs("the program could not reach the display\n", stderr);
        return 1;
    }
    runningProgram = program.get();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
