// Form1's controls without a toolkit: three texts, a timer flag and a window
// of the fake desktop. Bookkeeping only; a test ticks Timer1 itself.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "search_window/form1_controls.h"
#include "tests/support/fake_desktop.h"

class FakeFormControls final : public Form1Controls {
public:
    explicit FakeFormControls(FakeDesktop& desktop) : window_(desktop.AttachWindow()) {}

    std::u16string_view Text1() const override { return text1; }
    void SetText1(std::u16string text) override { text1 = std::move(text); }
    std::u16string_view Text4() const override { return text4; }
    void SetText4(std::u16string text) override
    {
        text4 = std::move(text);
        text4Lines.reset();
        ++text4Sets;
    }
    void SetText4(std::u16string text, LineIndex lines) override
    {
        SetText4(std::move(text));
        text4Lines = std::move(lines);
    }
    std::u16string_view Text5() const override { return text5; }
    void SetText5(std::u16string text) override { text5 = std::move(text); }
    using Form1Controls::SetText5;
    // Tests change the texts directly; any change of any of them gives
    // another count.
    std::uint64_t TextChangeCount() const override
    {
        const std::hash<std::u16string> hash;
        return hash(text1) ^ (hash(text4) << 1) ^ (hash(text5) << 2);
    }
    void SetText5ManualDropMode(bool manual) override { manualDropMode = manual; }
    // A test runs the slices itself, through Form1::ContinueSearch.
    void ScheduleSearchSlice() override { ++searchSlicesScheduled; }
    void ShowText5ReadProgress(std::optional<int> percent) override { text5ReadProgress.push_back(percent); }
    void PostToGuiThread(std::function<void()> task) override
    {
        std::lock_guard lock(postedMutex_);
        posted_.push_back(std::move(task));
    }
    // Runs the tasks posted so far, as the GUI thread's loop would; how many.
    int RunPostedTasks()
    {
        std::deque<std::function<void()>> tasks;
        {
            std::lock_guard lock(postedMutex_);
            tasks.swap(posted_);
        }
        for (const auto& task : tasks) {
            task();
        }
        return static_cast<int>(tasks.size());
    }
    void StartTimer1() override { timer1Running = true; }
    void StopTimer1() override { timer1Running = false; }
    bool Timer1Running() const override { return timer1Running; }
    void HandlePendingInput() override { ++pendingInputHandled; }
    HWND WindowHandle() const override { return window_; }

    // The prompts the window opens with.
    std::u16string text1 = u"关键词";
    std::u16string text4 = u"结果如下：\r\n";
    std::u16string text5 = u"文本或文件：\r\n";
    bool manualDropMode = false;
    bool timer1Running = false;
    int pendingInputHandled = 0;
    int text4Sets = 0;
    // The lines handed over with the last text of Text4, if any.
    std::optional<LineIndex> text4Lines;
    int searchSlicesScheduled = 0;
    // Every progress shown, in order.
    std::vector<std::optional<int>> text5ReadProgress;

private:
    HWND window_;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
};
