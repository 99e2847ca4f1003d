// Text buffers for texts that may run to hundreds of megabytes: search
// results, bank files, pasted banks; and the lists of their lines.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// A text of `length` code units, to be overwritten by the caller. Fresh
// memory costs a page fault per 4 KiB page on its first write, which for a
// result of a few hundred MB outweighs the search itself; where the system
// offers transparent huge pages on request, the buffer asks for them before
// it is first written, which cuts the faults 512-fold. A large text also gets
// room to grow in place by a few thousand units, so the first keys typed
// into a box that holds it do not copy it to fresh memory.
std::u16string LargeText(std::size_t length);

// An empty text with room for `capacity` units, to be filled by appending;
// its pages are touched only as it fills.
std::u16string LargeTextToFill(std::size_t capacity);

// Takes the first-write cost of a large buffer's fresh pages on a thread of
// its own, ahead of whoever fills the buffer: the system zeroes each page as
// it is first touched, which for a result of hundreds of MB costs more than
// writing the result itself. Only the pages are made present; what the
// buffer holds is not touched. Where the system offers no such thing, or no
// thread is to be had, the filling pays as before.
class PagesFaultedAhead {
public:
    PagesFaultedAhead(const void* start, std::size_t bytes);
    // Stops the thread and waits for it (at most a few ms).
    ~PagesFaultedAhead();

    PagesFaultedAhead(const PagesFaultedAhead&) = delete;
    PagesFaultedAhead& operator=(const PagesFaultedAhead&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Asks for huge pages for a buffer of `bytes` not yet written (see above);
// a buffer too small for them to matter is left as it is.
void AdviseLargeBuffer(void* start, std::size_t bytes);

// An empty list with room for `capacity` items, its memory advised as a
// large text's; its pages are touched only as it fills.
template <typename Item>
std::vector<Item> LargeVectorToFill(std::size_t capacity)
{
    std::vector<Item> items;
    items.reserve(capacity);
    AdviseLargeBuffer(items.data(), capacity * sizeof(Item));
    return items;
}
