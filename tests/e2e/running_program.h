// The program under test, started once per test process on the real desktop
// exactly as the installed program starts.
#pragma once

#include "search_window/qt/program.h"

Program& RunningProgram();
