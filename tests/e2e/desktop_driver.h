// Drives a real desktop as a person would, for the end-to-end tests: a real
// editor holding a document, the pointer moved and pressed through XTest,
// keys typed with xdotool, and waits with deadlines.
#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include "tests/support/wait_until.h"
#include "tests/support/x11/input_driver.h"

// Runs xdotool with `arguments`; its standard output, trimmed.
QString Xdotool(const QStringList& arguments);

// mousepad with one document, for as long as the object lives.
class Editor {
public:
    explicit Editor(const QString& documentPath);
    ~Editor();

    bool Ready() const { return window_ != 0; }
    unsigned long Window() const { return window_; }
    // The window's frame-less area on the screen.
    QRect Geometry() const;
    void Activate() const;

private:
    QProcess process_;
    unsigned long window_ = 0;
};

// The pointer, moved and pressed through XTest on a connection of its own,
// at the pace of a hand.
class Pointer {
public:
    // Presses `button` at `from`, moves there in a few steps, releases.
    void Drag(QPoint from, QPoint to, int button = 1);
    void Click(QPoint at, int button = 1);

private:
    void MoveTo(QPoint at);
    void Button(int button, bool press);

    InputDriver driver_;
};

// True while some client owns the CLIPBOARD selection.
bool ClipboardHasOwner();
