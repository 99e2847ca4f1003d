// The CLIPBOARD selection of the X display, read as text and emptied on a
// connection of our own, so that an owner that never answers costs one short
// wait instead of freezing the window.
#pragma once

#include <QString>

#include <memory>

#include "platform/clipboard.h"

class X11Clipboard final : public Clipboard {
public:
    // Null when the display cannot be opened.
    static std::unique_ptr<X11Clipboard> Open();
    ~X11Clipboard() override;

    std::u16string ReadText() override;
    void Clear() override;

private:
    struct Connection;
    explicit X11Clipboard(std::unique_ptr<Connection> connection);
    QString ReadQString();
    std::unique_ptr<Connection> connection_;
};
