// A clipboard for tests: holds a text, counts reads and clears.
#pragma once

#include <string>

#include "platform/clipboard.h"

class FakeClipboard final : public Clipboard {
public:
    std::u16string ReadText() override
    {
        ++reads;
        return text;
    }
    void Clear() override
    {
        ++clears;
        text.clear();
    }

    std::u16string text;
    int reads = 0;
    int clears = 0;
};
