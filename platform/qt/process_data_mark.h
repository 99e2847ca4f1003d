// The mark of data that this process offers: a MIME type named afresh for
// each run of the program, which the boxes' data lists beside its text
// (exact_text_data.h). A selection seen elsewhere that lists it came from
// this process, however it travelled there (XWayland names an X11 target
// after it, and a data-control client sees that name among the offer's
// types); no other program offers it unless it copies our data wholesale.
#pragma once

#include <string>

const std::string& ThisProcessMimeType();
