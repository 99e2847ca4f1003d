// sway's IPC, as this program uses it: commands run over one connection,
// answered within a short wait, and the events of key bindings and new
// windows on a second connection, read in the Qt event loop (a
// QSocketNotifier). The socket is the one SWAYSOCK names.
#pragma once

#include <QSocketNotifier>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SwayIpc {
public:
    // The longest a command waits for sway's answer.
    static constexpr std::chrono::milliseconds kCommandWait{1000};

    // Null outside a sway session (SWAYSOCK or WAYLAND_DISPLAY unset) or
    // when sway does not answer. Needs a running QCoreApplication.
    static std::unique_ptr<SwayIpc> Open();
    ~SwayIpc();

    SwayIpc(const SwayIpc&) = delete;
    SwayIpc& operator=(const SwayIpc&) = delete;

    // Runs sway commands (`;` or `,` separated); true when sway answered
    // that each succeeded.
    bool RunCommand(const std::string& command);

    // Raised with the command of each key binding that runs (such as
    // "nop qlookup-hide"), while any binding of sway runs.
    std::function<void(const std::string& command)> BindingRan;
    // Raised for each window sway shows (a window shown again after being
    // hidden is a new one): its container's id and its process.
    std::function<void(long long containerId, long long processId)> WindowShown;

private:
    SwayIpc(int commands, int events);
    void ReadEvents();

    int commands_;
    int events_;
    std::string received_;  // event bytes not yet a whole message
    std::unique_ptr<QSocketNotifier> notifier_;
};
