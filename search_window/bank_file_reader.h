// Reads bank files for the bank box: a small file at once, a large one on a
// thread of its own, so that a bank of hundreds of MB never holds up the
// window. The read's progress and its text come back on the GUI thread
// through the window's Form1Controls::PostToGuiThread.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>

#include "search_window/form1_controls.h"
#include "search_window/text/line_index.h"

class BankFileReader {
public:
    // Files up to this length are read on the GUI thread: a few ms, and no
    // progress to show.
    static constexpr std::uint64_t kReadAtOnceBytes = std::uint64_t{4} << 20;

    // `controls` must outlive the reader.
    explicit BankFileReader(Form1Controls& controls);
    // Stops every read still running and waits for its thread.
    ~BankFileReader();

    BankFileReader(const BankFileReader&) = delete;
    BankFileReader& operator=(const BankFileReader&) = delete;

    // Reads the file at `path` as ReadBankFile does and calls `done` with its
    // text and the text's lines, on the GUI thread: before Read returns for a small file, later
    // for a large one, after `progress` has been called with the percentage
    // read (0 to 100) each time it grows. A read that is running when the
    // next one starts is stopped, and its `done` is never called.
    void Read(const std::u16string& path, std::function<void(int percent)> progress,
              std::function<void(std::u16string text, LineIndex lines)> done);

    // Whether reads are still to come back to the GUI thread, those that
    // were stopped included.
    bool Pending() const { return !reads_.empty(); }

    // One read on a thread of its own (bank_file_reader.cpp).
    struct Running;

private:
    static void ReadAtOnce(const std::u16string& path,
                           const std::function<void(std::u16string, LineIndex)>& done);
    void StopRunning();
    void ShowProgress(const std::shared_ptr<Running>& read);
    void Finish(const std::shared_ptr<Running>& read);

    Form1Controls& controls_;
    // Every read whose thread has not been joined yet; the last one is the
    // current read unless it was stopped.
    std::list<std::shared_ptr<Running>> reads_;
    // What the tasks posted to the GUI thread hold, so that a task that
    // runs after the reader is gone does nothing.
    std::shared_ptr<BankFileReader*> self_;
};
