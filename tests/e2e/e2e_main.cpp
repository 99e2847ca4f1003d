// Starts the program on the display in DISPLAY before the tests run against it.
#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/running_program.h"

namespace {

std::unique_ptr<Program> runningProgram;

class RunningProgramEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        runningProgram = Program::Start();
        ASSERT_NE(runningProgram, nullptr) << "the program could not reach the display";
    }
    void TearDown() override { runningProgram.reset(); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new RunningProgramEnvironment);

} // namespace

Program& RunningProgram()
{
    return *runningProgram;
}
