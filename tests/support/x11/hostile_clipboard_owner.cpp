// A clipboard owner as bad as any a desktop may hold, for the tests and the
// benchmarks: it takes a selection and answers requests for its text in the
// way the first argument names:
//   answer   as a good owner does: the text whole, or, from the chunk size
//            on, as an incremental transfer as fast as the requestor reads
//   trickle  an incremental transfer, one chunk every interval
//   stall    announces an incremental transfer and never sends a chunk
//   silent   never answers any request, not even for its targets
//   lie      says it has UTF8_STRING but sends 32-bit items for it
//   die      an incremental transfer that ends, with the program, half way
//   private  the text, and beside it the boxes' own exact-text format with
//            the bytes of the third argument, in hex (as any program may)
//   twofold  as a GTK editor does: the text as UTF8_STRING, and as
//            text/plain;charset=utf-8 with each lone CR made CR LF
// Usage: hostile_clipboard_owner BEHAVIOUR TEXT|@FILE [EXACT-BYTES-HEX]
//            [--chunk=BYTES] [--interval=MS] [--primary]
// Prints "owner" once it holds the selection, then "asked TARGET" for each
// request and "sent" after the last chunk of a transfer; runs until it loses
// the selection, is ended, or (die) has sent half the text.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Options {
    std::string behaviour;
    std::string text;
    std::string exactBytes;
    std::size_t chunk = 64 * 1024;
    std::chrono::milliseconds interval{0};
    bool primary = false;
};

struct Transfer {
    Window requestor;
    Atom property;
    std::size_t sent = 0;
    bool waitingForDeletion = true;
    SteadyClock::time_point due;
};

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool ParseOptions(int argc, char* argv[], Options& options)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--chunk=", 0) == 0) {
            options.chunk = std::max<std::size_t>(1, std::strtoul(argument.c_str() + 8, nullptr, 10));
        } else if (argument.rfind("--interval=", 0) == 0) {
            options.interval = std::chrono::milliseconds(std::strtol(argument.c_str() + 11, nullptr, 10));
        } else if (argument == "--primary") {
            options.primary = true;
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 2) {
        return false;
    }
    options.behaviour = positional[0];
    options.text = positional[1];
    if (!options.text.empty() && options.text[0] == '@') {
        std::ifstream file(options.text.substr(1), std::ios::binary);
        options.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    for (std::size_t at = 0; positional.size() > 2 && at + 1 < positional[2].size(); at += 2) {
        options.exactBytes += static_cast<char>(std::stoi(positional[2].substr(at, 2), nullptr, 16));
    }
    return true;
}

class Owner {
public:
    Owner(Display* display, const Options& options) : display_(display), options_(options)
    {
        selection_ = options.primary ? XA_PRIMARY : XInternAtom(display, "CLIPBOARD", False);
        utf8_ = XInternAtom(display, "UTF8_STRING", False);
        targets_ = XInternAtom(display, "TARGETS", False);
        incremental_ = XInternAtom(display, "INCR", False);
        exactFormat_ = XInternAtom(display, "application/x-qlookup-exact-text", False);
        plainUtf8_ = XInternAtom(display, "text/plain;charset=utf-8", False);
        window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    }

    bool TakeSelection()
    {
        XSetSelectionOwner(display_, selection_, window_, CurrentTime);
        return XGetSelectionOwner(display_, selection_) == window_;
    }

    // False once the program should end.
    bool HandleEvent(const XEvent& event)
    {
        if (event.type == SelectionClear) {
            return false;
        }
        if (event.type == SelectionRequest) {
            char* name = XGetAtomName(display_, event.xselectionrequest.target);
            std::printf("asked %s\n", name != nullptr ? name : "?");
            std::fflush(stdout);
            XFree(name);
            if (options_.behaviour != "silent") {
                Answer(event.xselectionrequest);
            }
        } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            const auto found = transfers_.find({event.xproperty.window, event.xproperty.atom});
            if (found != transfers_.end() && found->second.waitingForDeletion) {
                found->second.waitingForDeletion = false;
                found->second.due = SteadyClock::now() + options_.interval;
            }
        }
        return true;
    }

    // Sends the chunks that are due; false once a dying owner is half way.
    bool SendDueChunks()
    {
        const auto now = SteadyClock::now();
        for (auto it = transfers_.begin(); it != transfers_.end();) {
            Transfer& transfer = it->second;
            if (transfer.waitingForDeletion || transfer.due > now || options_.behaviour == "stall") {
                ++it;
                continue;
            }
            if (options_.behaviour == "die" && transfer.sent >= options_.text.size() / 2) {
                return false;
            }
            const std::size_t size = std::min(options_.chunk, options_.text.size() - transfer.sent);
            XChangeProperty(display_, transfer.requestor, transfer.property, utf8_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(options_.text.data() + transfer.sent),
                            static_cast<int>(size));
            transfer.sent += size;
            transfer.waitingForDeletion = true;
            if (size == 0) {
                std::puts("sent");
                std::fflush(stdout);
            }
            it = size == 0 ? transfers_.erase(it) : std::next(it);
        }
        XFlush(display_);
        return true;
    }

    bool Sending() const { return !transfers_.empty() && options_.behaviour != "stall"; }

private:
    void Answer(const XSelectionRequestEvent& request)
    {
        XSelectionEvent answer{SelectionNotify, 0, True, display_, request.requestor, request.selection,
                               request.target, request.property, request.time};
        const bool incremental = options_.behaviour == "trickle" || options_.behaviour == "stall" ||
                                 options_.behaviour == "die" || options_.text.size() > options_.chunk;
        if (request.target == targets_) {
            std::vector<Atom> offered{targets_, utf8_};
            if (options_.behaviour == "private") {
                offered.push_back(exactFormat_);
            }
            if (options_.behaviour == "twofold") {
                offered.push_back(plainUtf8_);
            }
            XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
        } else if (request.target == exactFormat_ && options_.behaviour == "private") {
            XChangeProperty(display_, request.requestor, request.property, exactFormat_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(options_.exactBytes.data()),
                            static_cast<int>(options_.exactBytes.size()));
        } else if (request.target == plainUtf8_ && options_.behaviour == "twofold") {
            std::string withCrLf;
            for (std::size_t at = 0; at < options_.text.size(); ++at) {
                withCrLf += options_.text[at];
                if (options_.text[at] == '\r' && (at + 1 == options_.text.size() || options_.text[at + 1] != '\n')) {
                    withCrLf += '\n';
                }
            }
            XChangeProperty(display_, request.requestor, request.property, plainUtf8_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(withCrLf.data()), static_cast<int>(withCrLf.size()));
        } else if (request.target == utf8_ && options_.behaviour == "lie") {
            const long items[] = {0x41414141, 0x0A0A0A0A};
            XChangeProperty(display_, request.requestor, request.property, utf8_, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(items), 2);
        } else if (request.target == utf8_ && incremental) {
            const long size = static_cast<long>(options_.text.size());
            XSelectInput(display_, request.requestor, PropertyChangeMask);
            XChangeProperty(display_, request.requestor, request.property, incremental_, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&size), 1);
            transfers_[{request.requestor, request.property}] = {request.requestor, request.property};
        } else if (request.target == utf8_) {
            XChangeProperty(display_, request.requestor, request.property, utf8_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(options_.text.data()),
                            static_cast<int>(options_.text.size()));
        } else {
            answer.property = None;
        }
        XSendEvent(display_, request.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
    }

    Display* display_;
    const Options& options_;
    Atom selection_;
    Atom utf8_;
    Atom targets_;
    Atom incremental_;
    Atom exactFormat_;
    Atom plainUtf8_;
    Window window_;
    std::map<std::pair<Window, Atom>, Transfer> transfers_;
};

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s answer|trickle|stall|silent|lie|die|private|twofold TEXT|@FILE [EXACT-BYTES-HEX] "
                             "[--chunk=BYTES] [--interval=MS] [--primary]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    // A requestor that gave up may have destroyed its window.
    XSetErrorHandler(IgnoreErrors);
    Owner owner(display, options);
    if (!owner.TakeSelection()) {
        return 1;
    }
    std::puts("owner");
    std::fflush(stdout);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (!owner.HandleEvent(event)) {
                return 0;
            }
        }
        if (!owner.SendDueChunks()) {
            return 0;  // dies half way, its connection with it
        }
        pollfd watch{ConnectionNumber(display), POLLIN, 0};
        poll(&watch, 1, owner.Sending() ? 1 : 20);
    }
}
