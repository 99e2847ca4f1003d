// Form1's controls without a toolkit: three texts, a timer flag and a window
// of the fake desktop. Bookkeeping only; a test ticks Timer1 itself.
#pragma once

#include <string>

#include "search_window/form1_controls.h"
#include "tests/support/fake_desktop.h"

class FakeFormControls final : public Form1Controls {
public:
    explicit FakeFormControls(FakeDesktop& desktop) : window_(desktop.AttachWindow()) {}

    std::u16string_view Text1() const override { return text1; }
    void SetText1(std::u16string_view text) override { text1 = text; }
    void SetText4(std::u16string text) override { text4 = std::move(text); }
    std::u16string_view Text5() const override { return text5; }
    void SetText5(std::u16string text) override { text5 = std::move(text); }
    void SetText5ManualDropMode(bool manual) override { manualDropMode = manual; }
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

private:
    HWND window_;
};
