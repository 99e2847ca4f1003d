// The program in a Wayland session (with_sway, with_kwin), its window through
// XWayland, beside a native GTK program whose input it cannot see, and the
// seat's mouse and keyboard as the session's compositor lets a test make
// them. The tests of every such session share this fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/running_program.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/wait_until.h"
#include "tests/support/wayland/wayland_desktop.h"

inline const QString kRule(64, u'-');
inline const QString kNotes = "capital of France is Paris\nlargest planet is Jupiter";
inline const QString kBank = "capital of France\tParis\r\nBerlin\tno\r\nlargest planet\tJupiter\r\n";

class ProgramInAWaylandSession : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    Form1Window& window() { return RunningProgram().Window(); }
    QString Keyword() { return QString::fromStdU16String(window().Text1->Text()); }
    QString Results() { return QString::fromStdU16String(window().Text4->Text()); }

public:
    static qint64 NotesProcessId() { return notes->ProcessId(); }

protected:
    static std::unique_ptr<VirtualInput> input;
    static std::unique_ptr<NotesWindow> notes;
};
