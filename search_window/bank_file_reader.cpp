#include "search_window/bank_file_reader.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

#include "platform/text_files.h"
#include "search_window/read_bank_file.h"

// One read on a thread of its own. The thread writes `text` and `lines`,
// then sets `finished` and posts its last task; the GUI thread reads them
// only after it has seen `finished`.
struct BankFileReader::Running {
    BankFileReader* reader = nullptr;
    std::function<void(int)> progress;
    std::function<void(std::u16string, LineIndex)> done;
    std::thread thread;
    std::atomic<bool> stopped{false};
    std::atomic<bool> finished{false};
    std::atomic<int> percent{0};
    std::u16string text;
    LineIndex lines;
};

namespace {

// A task for the GUI thread that finds its read, unless the read is gone
// (the reader went with the window meanwhile).
template <typename Action>
std::function<void()> ForRead(const std::shared_ptr<BankFileReader::Running>& read, Action action)
{
    return [weakRead = std::weak_ptr(read), action] {
        if (const auto read = weakRead.lock()) {
            action(read);
        }
    };
}

} // namespace

BankFileReader::BankFileReader(Form1Controls& controls) : controls_(controls) {}

BankFileReader::~BankFileReader()
{
    StopRunning();
    for (const auto& read : reads_) {
        read->thread.join();
    }
}

void BankFileReader::Read(const std::u16string& path, std::function<void(int percent)> progress,
                          std::function<void(std::u16string text, LineIndex lines)> done)
{
    StopRunning();
    if (FileLength(path) <= kReadAtOnceBytes) {
        ReadAtOnce(path, done);
        return;
    }
    auto read = std::make_shared<Running>();
    read->reader = this;
    read->progress = std::move(progress);
    read->done = std::move(done);
    read->progress(0);
    try {
        read->thread = std::thread([this, read, path] {
            read->text = ReadBankFile(path, [&](std::uint64_t doneSteps, std::uint64_t totalSteps) {
                const int percent = totalSteps == 0 ? 100 : static_cast<int>(doneSteps * 100 / totalSteps);
                if (percent != read->percent.exchange(percent) && !read->stopped) {
                    controls_.PostToGuiThread(ForRead(read, [](const auto& r) { r->reader->ShowProgress(r); }));
                }
                return !read->stopped;
            });
            // A bank of hundreds of MB has millions of lines: they are found
            // here, not on the GUI thread.
            if (!read->stopped) {
                read->lines.Rebuild(read->text);
            }
            read->finished.store(true, std::memory_order_release);
            controls_.PostToGuiThread(ForRead(read, [](const auto& r) { r->reader->Finish(r); }));
        });
    } catch (const std::system_error&) {
        // No thread to be had: the window waits for this one read instead.
        ReadAtOnce(path, read->done);
        return;
    }
    reads_.push_back(std::move(read));
}

void BankFileReader::ReadAtOnce(const std::u16string& path,
                                const std::function<void(std::u16string, LineIndex)>& done)
{
    std::u16string text = ReadBankFile(path);
    LineIndex lines(text);
    done(std::move(text), std::move(lines));
}

void BankFileReader::StopRunning()
{
    for (const auto& read : reads_) {
        read->stopped = true;
    }
}

void BankFileReader::ShowProgress(const std::shared_ptr<Running>& read)
{
    if (!read->stopped && !read->finished.load(std::memory_order_acquire)) {
        read->progress(read->percent);
    }
}

void BankFileReader::Finish(const std::shared_ptr<Running>& read)
{
    if (!read->finished.load(std::memory_order_acquire)) {
        return;
    }
    // Posting this task was the thread's last act.
    read->thread.join();
    reads_.remove(read);
    if (!read->stopped) {
        read->done(std::move(read->text), std::move(read->lines));
    }
}
