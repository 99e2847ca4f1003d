// A clipboard for tests: holds a text, counts reads and clears.
#pragma once

#include "platform/clipboard.h"

class FakeClipboard final : public Clipboard {
public:
    QString ReadText() override
    {
        ++reads;
        return text;
    }
    void Clear() override
    {
        ++clears;
        text.clear();
    }

    QString text;
    int reads = 0;
    int clears = 0;
};
