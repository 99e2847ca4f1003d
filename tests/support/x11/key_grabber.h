// A client of its own that holds a key on the root window, as another
// program's hotkey would: grabbed with no modifiers, and unless asked
// otherwise with CapsLock and NumLock on as well. Needs no toolkit.
#pragma once

struct _XDisplay;
typedef struct _XDisplay Display;

class KeyGrabber {
public:
    enum class LockVariants { Grabbed, NotGrabbed };

    // `keysym` is an X keysym (XK_F7...).
    explicit KeyGrabber(unsigned long keysym, LockVariants locks = LockVariants::Grabbed);
    ~KeyGrabber();

    KeyGrabber(const KeyGrabber&) = delete;
    KeyGrabber& operator=(const KeyGrabber&) = delete;

    // False when another client held the key first.
    bool Holds() const { return holds_; }
    // Whether a press of the key has reached this client; reads what has
    // arrived without waiting.
    bool ReceivedPress();

private:
    Display* display_;
    bool holds_ = false;
    bool receivedPress_ = false;
};
