#include "platform/qt/process_data_mark.h"

#include <cstdio>
#include <random>

namespace {

std::string NewProcessMimeType()
{
    // A random name rather than the process id: ids come back, and a run that
    // takes a reused id must not take the marks of the run before as its own.
    std::random_device random;
    std::string name = "application/x-qlookup-from-";
    for (int word = 0; word < 4; ++word) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
        name += hex;
    }
    return name;
}

} // namespace

const std::string& ThisProcessMimeType()
{
    static const std::string name = NewProcessMimeType();
    return name;
}
