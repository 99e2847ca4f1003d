// The bank box: its prompt goes on the first focus, so a bank can be pasted
// in, and a file dropped on it becomes the bank.
#include "search_window/form1.h"
#include "search_window/form1_layout.h"

// Only the prompt goes: a bank dropped before the box first had the focus
// stays where it is.
void Form1::Text5_GotFocus()
{
    if (BankPromptCleared != 0) {
        return;
    }
    if (controls_.Text5() == Form1Layout::kText5Prompt) {
        controls_.ClearText5Prompt();
    }
    BankPromptCleared = 1;
}

void Form1::Text5_OLEDragDrop(const std::vector<std::u16string>& fileList)
{
    // A drop of text or of remote addresses carries no file list: the bank
    // stays as it is.
    if (fileList.empty()) {
        return;
    }
    DroppedFilePath = fileList.front();
    bankFileReader_.Read(
        DroppedFilePath, [this](int percent) { controls_.ShowText5ReadProgress(percent); },
        [this](std::u16string text, LineIndex lines) {
            controls_.ShowText5ReadProgress(std::nullopt);
            controls_.SetText5(std::move(text), std::move(lines));
        });
}
