// One device event of the X display as the record stream delivers it.
#pragma once

struct RecordedInput {
    int type;           // KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify
    unsigned detail;    // keycode or button number
    int rootX;          // pointer position on the root window, pixels
    int rootY;
    unsigned state;     // modifier and button mask before the event
    unsigned long time; // server time, milliseconds
};
