// A clipboard owner as slow as any a desktop may hold: it takes the
// CLIPBOARD selection and sends its text (the first argument) to each
// requestor as an incremental transfer of one byte per chunk, a chunk
// every 140 ms. Prints "owner" once it holds the selection; runs until it
// loses the selection or is ended.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// Time from the requestor deleting the property to the next chunk. Text of 5 bytes needs 6 chunks
// (five one-byte chunks and one empty chunk), so the transfer takes at least 6 × 140 = 840 ms
// after the INCR announcement.
constexpr std::chrono::milliseconds kChunkInterval{140};

// One incremental transfer in progress. sent counts the bytes already delivered.
// waitingForDeletion stays true until the requestor deletes the property, and only then is due
// set.
struct Transfer {
    Window requestor;
    Atom property;
    std::size_t sent = 0;
    bool waitingForDeletion = true;
    std::chrono::steady_clock::time_point due;
};

// Returning 0 keeps errors such as BadWindow from ending the process.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s TEXT\n", argv[0]);
        return 2;
    }
    const std::string text = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    // A requestor that gave up may have destroyed its window.
    XSetErrorHandler(IgnoreErrors);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom incremental = XInternAtom(display, "INCR", False);
    // An unmapped 1×1 window whose only role is to own the selection.
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    // Ownership is confirmed with a query, since XSetSelectionOwner reports no failure.
    if (XGetSelectionOwner(display, clipboard) != window) {
        return 1;
    }
    std::puts("owner");
    std::fflush(stdout);

    // Keyed by requestor window and property, so parallel requests get separate transfers, while a
    // repeated request on the same pair replaces the old one and starts again at zero.
    std::map<std::pair<Window, Atom>, Transfer> transfers;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionClear) {
                return 0;
            }
            if (event.type == SelectionRequest) {
                const XSelectionRequestEvent& request = event.xselectionrequest;
                // Fields in XSelectionEvent order: type, serial, send_event, display, requestor,
                // selection, target, property and time.
                XSelectionEvent answer{SelectionNotify, 0, True, display, request.requestor, request.selection,
                                       request.target, request.property, request.time};
                if (request.target == targets) {
                    // TARGETS lists only UTF8_STRING.
                    XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&utf8), 1);
                } else if (request.target == utf8) {
                    const long size = static_cast<long>(text.size());
                    // Requests PropertyNotify on the requestor's window, which is how this owner
                    // learns that the requestor has read and deleted each chunk.
                    XSelectInput(display, request.requestor, PropertyChangeMask);
                    // The INCR property carries the total size as a single 32-bit item, which Xlib
                    // passes as a long.
                    XChangeProperty(display, request.requestor, request.property, incremental, 32, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(&size), 1);
                    // The transfer starts with sent 0 and waits for the requestor to delete the
                    // INCR property before the first chunk.
                    transfers[{request.requestor, request.property}] = {request.requestor, request.property};
                } else {
                    // Any other target is refused by answering with property None.
                    answer.property = None;
                }
                XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
            } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
                const auto found = transfers.find({event.xproperty.window, event.xproperty.atom});
                // Only the first deletion after a chunk starts the timer; later PropertyNotify
                // events for the same pair are ignored until the next chunk.
                if (found != transfers.end() && found->second.waitingForDeletion) {
                    found->second.waitingForDeletion = false;
                    found->second.due = std::chrono::steady_clock::now() + kChunkInterval;
                }
            }
        }
        // Chunks that are due: one byte each, and an empty one at the end.
        const auto now = std::chrono::steady_clock::now();
        for (auto it = transfers.begin(); it != transfers.end();) {
            Transfer& transfer = it->second;
            if (transfer.waitingForDeletion || transfer.due > now) {
                ++it;
                continue;
            }
            // Once every byte has gone out, a zero-length chunk marks the end of the transfer.
            const bool last = transfer.sent == text.size();
            XChangeProperty(display, transfer.requestor, transfer.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data() + transfer.sent), last ? 0 : 1);
            transfer.sent += last ? 0 : 1;
            transfer.waitingForDeletion = true;
            // The transfer is dropped after its empty chunk, so the requestor's final deletion
            // matches no entry.
            it = last ? transfers.erase(it) : std::next(it);
        }
        XFlush(display);
        pollfd watch{ConnectionNumber(display), POLLIN, 0};
        // Waits up to 20 ms for server data, so due chunks go out within about 20 ms of their
        // time.
        poll(&watch, 1, 20);
    }
}
