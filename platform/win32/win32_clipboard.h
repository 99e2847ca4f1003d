// The clipboard on Windows, read as CF_UNICODETEXT and emptied, without ever
// holding the window for more than a few tens of ms:
// - it is opened only when its sequence number changed since the last read,
//   so a polling window does not compete with the program that is copying;
// - reading and emptying run as errands on a thread of their own
//   (clipboard_errand.h), which the caller waits for a moment: a text that
//   comes later is taken by a later read, and while one errand is still out
//   (its owner renders slowly, or not at all) no second one starts;
// - a clipboard that another program keeps open makes a read find no text
//   and leaves its sequence number unread, so that a later read tries again,
//   and makes Clear fail.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/clipboard.h"
#include "platform/win32/clipboard_errand.h"

class Win32Clipboard final : public Clipboard {
public:
    // The longest a read and a clearing wait; together, the most a polling
    // tick waits for the clipboard.
    static constexpr std::chrono::milliseconds kReadWait{30};
    static constexpr std::chrono::milliseconds kClearWait{20};
    // How long a read errand tries to open a clipboard kept open elsewhere.
    static constexpr std::chrono::milliseconds kReadOpenPatience{1000};

    std::u16string ReadText() override;
    bool Clear() override;
    // The system's clipboard sequence number.
    std::uint64_t ChangeStamp() override;

private:
    // Waits for the errand out until `deadline`. Once it is over, keeps what
    // it found if the clipboard has not changed since, and tells whether its
    // work was done; none while it is still out.
    std::optional<bool> FinishErrand(std::chrono::steady_clock::time_point deadline);

    // At most one.
    std::unique_ptr<ClipboardErrand> errand_;
    // The sequence number of the clipboard as last read or emptied here, and
    // the text it then held.
    std::optional<std::uint32_t> lastSequence_;
    std::u16string lastText_;
};
