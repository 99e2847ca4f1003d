#include "search_window/qt/release_off_gui_thread.h"

#include <QThreadPool>

#include <utility>

namespace {

// Below this many bytes freeing takes well under a ms.
constexpr std::size_t kFreedAtOnceUpTo = 1024 * 1024;

// The value is moved into the task and dropped inside it, so it is freed on
// the pool thread whatever the pool does with the task afterwards.
template <class Value>
void DropOnPoolThread(Value value)
{
    QThreadPool::globalInstance()->start([value = std::move(value)]() mutable {
        const Value dropped = std::move(value);
    });
}

} // namespace

void ReleaseOffGuiThread(std::u16string text)
{
    if (text.capacity() * sizeof(char16_t) > kFreedAtOnceUpTo) {
        DropOnPoolThread(std::move(text));
    }
}

void ReleaseOffGuiThread(LineIndex lines)
{
    if (lines.LineCount() * sizeof(std::size_t) > kFreedAtOnceUpTo) {
        DropOnPoolThread(std::move(lines));
    }
}
