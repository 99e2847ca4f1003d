// Makes Qt widgets windows of a FakeDesktop, as a real backend makes them
// windows of its desktop: the same widget always gets the same handle.
#pragma once

#include <QWidget>

#include <map>

#include "platform/qt/qt_backend.h"
#include "tests/support/fake_desktop.h"

class FakeWindowAttacher final : public QtWindowAttacher {
public:
    explicit FakeWindowAttacher(FakeDesktop& desktop) : desktop_(desktop) {}

    HWND AttachWindow(QWidget& topLevel) override
    {
        const auto found = handles_.find(&topLevel);
        if (found != handles_.end()) {
            return found->second;
        }
        return handles_[&topLevel] = desktop_.AttachWindow();
    }

private:
    FakeDesktop& desktop_;
    std::map<const QWidget*, HWND> handles_;
};
