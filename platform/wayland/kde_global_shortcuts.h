// KDE's global shortcuts, as this program uses them in a Plasma session:
// keys bound as actions of a component of org.kde.kglobalaccel (on Wayland
// KWin serves it itself, on the session bus), which raises the component's
// globalShortcutPressed signal whichever program has the focus. The calls
// are answered within a short wait; the presses come in the Qt event loop.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class KdeGlobalShortcuts : public QObject {
    Q_OBJECT

public:
    // The longest a call waits for the answer.
    static constexpr int kCallWaitMs = 2000;

    // Null outside a Plasma session (no org.kde.kglobalaccel on the session
    // bus). Needs a running QCoreApplication.
    static std::unique_ptr<KdeGlobalShortcuts> Open();
    // Takes the actions out again, so the keys are free for others.
    ~KdeGlobalShortcuts() override;

    // Binds `qtKey` (a Qt::Key, such as Qt::Key_F7) to the action `action`;
    // false when another component holds the key or KDE did not answer.
    bool Bind(const QString& action, int qtKey);
    void Unbind(const QString& action);

    // Raised with the action's name each time its key is pressed.
    std::function<void(const QString& action)> Pressed;

private slots:
    void OnShortcutPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    KdeGlobalShortcuts() = default;
    bool ListenToComponent();

    std::vector<QString> bound_;
    bool listening_ = false;
};
