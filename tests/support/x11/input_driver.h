// Another client of the test's X display, as an application beside the tool
// would be: drives the pointer and keyboard through XTest, owns a window that
// can take the keyboard focus, looks at and takes the clipboard, and acts on
// resources of other clients. Needs no toolkit.
#pragma once

#include <utility>
#include <vector>

struct _XDisplay;
typedef struct _XDisplay Display;

class InputDriver {
public:
    InputDriver();
    ~InputDriver();

    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    // Off by default: each action waits until the server has taken it, which
    // also makes the server send output to this client.
    void SendWithoutRoundTrips() { roundTrips_ = false; }

    void MovePointer(int x, int y);
    void Button(unsigned button, bool press);
    // `keysym` is an X keysym (XK_a, XK_Shift_L...).
    void Key(unsigned long keysym, bool press);
    // The same key on the server's own keyboard rather than XTest's, as the
    // user's hands press it: a program's XTest release of that key leaves
    // it held on this keyboard.
    void KeyOnKeyboard(unsigned long keysym, bool press);

    // A mapped window of this client that selects key presses and releases
    // and holds the keyboard focus.
    void ShowFocusedWindow();
    // The key presses the focused window received so far, as (keysym, state).
    std::vector<std::pair<unsigned long, unsigned>> ReceivedKeyPresses();
    struct ReceivedKey {
        unsigned long keysym;
        unsigned state;  // the modifiers and buttons down, as the event says
        bool press;
    };
    // Every key press and release the focused window received so far.
    std::vector<ReceivedKey> ReceivedKeys();

    // Disables a record context of another client.
    void DisableRecordContext(unsigned long context);
    // Closes the connection of the client that owns the resource.
    void KillClientOf(unsigned long resource);

    // The window that has the keyboard focus now.
    unsigned long FocusedWindow();
    unsigned long OwnWindow() const { return window_; }
    // Whether the window manager keeps the client window in its above layer.
    bool HasStateAbove(unsigned long clientWindow);

    // True while some client owns the CLIPBOARD selection.
    bool ClipboardHasOwner();
    // Takes the clipboard and never answers a request for it.
    void TakeClipboardAndStaySilent();

private:
    void Sent();

    Display* display_;
    unsigned long window_ = 0;
    bool roundTrips_ = true;
    std::vector<ReceivedKey> received_;
};
