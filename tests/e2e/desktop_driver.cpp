/*
 * Drives the desktop for the tests: xdotool runs as a child process to find, measure and activate
 * windows; mousepad starts with a trimmed environment and its window is found by title; the
 * pointer moves and presses through the input driver, with short waits between steps.
 */
#include "tests/e2e/desktop_driver.h"

#include <QProcessEnvironment>
#include <QTest>

// Waits at most 30 s; if xdotool fails or times out, whatever it printed is returned, often empty.
QString Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start("xdotool", arguments);
    xdotool.waitForFinished(30000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

Editor::Editor(const QString& documentPath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No session bus here: keep GTK from looking for accessibility and dconf.
    environment.insert("NO_AT_BRIDGE", "1");
    environment.insert("GSETTINGS_BACKEND", "memory");
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("mousepad", {documentPath});
    // The title holds the file name: "/tmp/x/notes.txt" gives "notes.txt".
    const QString title = documentPath.section('/', -1);
    WaitUntil([&] {
        // Only the first match is kept; no match gives an empty string, which becomes 0, so the
        // wait goes on and window_ stays 0 if it gives up.
        const QString found = Xdotool({"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
        window_ = found.toULong();
        return window_ != 0;
    });
}

Editor::~Editor()
{
    process_.kill();
    process_.waitForFinished(10000);
}

QRect Editor::Geometry() const
{
    const QStringList shell =
        Xdotool({"getwindowgeometry", "--shell", QString::number(window_)}).split('\n');
    // A key missing from xdotool's output gives 0.
    auto value = [&](const QString& key) {
        for (const QString& line : shell) {
            if (line.startsWith(key + "=")) {
                return line.section('=', 1).toInt();
            }
        }
        return 0;
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

void Editor::Activate() const
{
    Xdotool({"windowactivate", "--sync", QString::number(window_)});
}

void Pointer::MoveTo(QPoint at)
{
    driver_.MovePointer(at.x(), at.y());
    QTest::qWait(15); // pace of a hand, so the application sees each step
}

void Pointer::Button(int button, bool press)
{
    driver_.Button(static_cast<unsigned>(button), press);
    QTest::qWait(15);
}

void Pointer::Drag(QPoint from, QPoint to, int button)
{
    MoveTo(from);
    Button(button, true);
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; ++step) {
        // The last step, 8 of 8, lands exactly on `to`.
        MoveTo(from + (to - from) * step / kSteps);
    }
    Button(button, false);
}

void Pointer::Click(QPoint at, int button)
{
    MoveTo(at);
    Button(button, true);
    Button(button, false);
}

bool ClipboardHasOwner()
{
    return InputDriver().ClipboardHasOwner();
}
