// A clipboard for tests: holds a text, counts reads and clears, and can be
// made to refuse the clearing as a clipboard held open elsewhere does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/clipboard.h"

class FakeClipboard final : public Clipboard {
public:
    std::u16string ReadText() override
    {
        ++reads;
        return text;
    }
    bool Clear() override
    {
        ++clears;
        if (clearFails) {
            return false;
        }
        text.clear();
        ++changes;
        return true;
    }
    std::uint64_t ChangeStamp() override { return changes; }

    // Another program copies `copied`. Assigning `text` instead puts it there
    // unseen, as what the clipboard held all along.
    void Copy(std::u16string copied)
    {
        text = std::move(copied);
        ++changes;
    }

    std::u16string text;
    int reads = 0;
    int clears = 0;
    bool clearFails = false;
    std::uint64_t changes = 0;
};
