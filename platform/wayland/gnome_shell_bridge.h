// The program's end of its GNOME Shell extension (gnome_shell_extension/):
// GNOME Shell lets no client watch the selections or take a key whichever
// window has the focus, so the extension does both inside the shell and
// calls the program on the session bus, where the program owns
// org.example.qlookup and serves the object
// /org/example/qlookup/ShellExtension:
//   SelectionChanged(s which, s text)  which: "primary" or "clipboard"
//   HotkeyPressed(s key)               key: "F7" or "F8"
// Only calls from GNOME Shell itself (the owner of org.gnome.Shell) are
// taken: any other program on the bus is refused, so no one else can make
// text the keyword. The extension sends no primary selection made in the
// program's own boxes (those offer the type of process_data_mark.h), which
// is no smear. Calls are handled on the GUI thread.
#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/wayland/settle_timer_watch.h"

class QDBusMessage;

class GnomeShellBridge final : public SettleTimerWatch {
public:
    // The uuids of the extension: in the format of GNOME 45 and later, and
    // of GNOME 43 and 44.
    static constexpr const char* kExtensionUuids[] = {"qlookup@qlookup.example.org",
                                                      "qlookup-legacy@qlookup.example.org"};

    // Null unless GNOME Shell runs on the session bus with the extension
    // enabled, and the program's name there could be taken.
    static std::unique_ptr<GnomeShellBridge> Start();
    ~GnomeShellBridge() override;

    // An accelerator the extension holds was pressed ("F7").
    std::function<void(std::string_view key)> HotkeyPressed;

private:
    class ServedObject;

    explicit GnomeShellBridge(QDBusConnection bus);
    bool Serve();
    // Handles a call on the served object; false for a message that is none of ours.
    bool Handle(const QDBusMessage& message);

    QDBusConnection bus_;
    std::unique_ptr<ServedObject> object_;
    QDBusServiceWatcher shellWatcher_;
    QString shellOwner_;  // GNOME Shell's unique name on the bus
};
