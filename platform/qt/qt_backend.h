// The desktop backend as the Qt front end starts and uses it: the one place
// where the front end meets the backend compiled in (see
// platform/CMakeLists.txt), which provides these.
#pragma once

#include <QClipboard>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/selection_watch.h"

class QWidget;

// The MIME type under which the text boxes put their exact UTF-16 text (in
// the machine's byte order) on the clipboard, beside the text with LF line
// breaks that they offer other applications. The clipboard of this process
// reads it back unconverted.
inline constexpr char kExactTextMimeType[] = "application/x-qlookup-exact-text";

// Makes a top-level widget one of the desktop's windows, whose handle the
// window services take. The same widget always gets the same handle; a
// widget's handle names no window once the widget is gone.
class QtWindowAttacher {
public:
    virtual ~QtWindowAttacher() = default;
    virtual HWND AttachWindow(QWidget& topLevel) = 0;
};

// Where the text boxes paste from: the clipboard (Ctrl+V, the context menu)
// and the selection (the middle button). Another application's owner may
// answer slowly or never, so nothing here waits for it longer than a short
// while: what comes later is handed over when it comes.
class BoxPasteSource {
public:
    virtual ~BoxPasteSource() = default;

    // The text a paste inserts (the exact text when a box of this process
    // copied it, otherwise the text with every lone LF made CR LF) is handed
    // to `done` on the GUI thread, within this call or later; nothing is
    // handed over when there is no text. A later request for the same
    // `mode` replaces this one; nothing is handed over once `context` is gone.
    virtual void RequestPasteText(QClipboard::Mode mode, QObject* context,
                                  std::function<void(std::u16string)> done) = 0;
    // Whether the clipboard offers text, from what it says it holds, its
    // data unread; answered like RequestPasteText, and only when known.
    virtual void RequestOffersText(QObject* context, std::function<void(bool)> answer) = 0;
};

// A turn of the event loop takes only the input that has come in so far; the
// keys the backend has just injected into this process's own window may
// still be on their way. This waits for them.
class InputBarrier {
public:
    virtual ~InputBarrier() = default;

    // Returns once the toolkit has handled the input that the desktop sent
    // `topLevel`'s process before the call, or after `limit`.
    virtual void HandleInputSentSoFar(QWidget& topLevel, std::chrono::milliseconds limit) = 0;
};

struct QtBackend {
    std::unique_ptr<Desktop> desktop;  // null when the desktop cannot be reached
    QtWindowAttacher* windows = nullptr;  // part of the desktop
    std::unique_ptr<Clipboard> clipboard;
    // The desktop's selections, where they can be watched (a Wayland
    // session); null where the smear is seen through the input hook.
    std::unique_ptr<SelectionWatch> selections;
    BoxPasteSource* pasteSource = nullptr;  // part of the clipboard
    InputBarrier* inputBarrier = nullptr;  // part of the desktop; null where no keys are injected
};

// What the backend needs of the toolkit, and tells the user.
struct QtBackendFacts {
    const char* platformPlugin;      // the toolkit platform the desktop services need
    const char* fontFamily;          // a font that shows the window's Chinese texts
    const char* unreachableMessage;  // when StartQtBackend finds no desktop
    const char* sessionVariable;     // the environment variable that names the desktop session
};
const QtBackendFacts& BackendFacts();

// Checked before the toolkit starts, which would end the program with a long
// message of its own: why the desktop plainly cannot be reached, or empty.
std::string WhyDesktopIsUnreachable();

// Needs a running QApplication.
QtBackend StartQtBackend();
