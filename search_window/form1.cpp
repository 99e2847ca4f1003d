#include "search_window/form1.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QPushButton>

#include "search_window/hotkeys.h"
#include "search_window/search_bank.h"

namespace {
constexpr int kPollingIntervalMs = 100;
}

Form1::Form1(Desktop& desktop, Clipboard& clipboard, QWidget* parent)
    : QWidget(parent), desktop_(desktop), clipboard_(clipboard)
{
    SetWindowFrame();
    CreateControls();
    Timer1.setInterval(kPollingIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Text5, &MultiLineTextBox::GotFocus, this, &Form1::Text5_GotFocus);
    connect(Text5, &MultiLineTextBox::OLEDragDrop, this, &Form1::Text5_OLEDragDrop);
    window_ = desktop_.AttachWindow(*this);
    Form_Load();
}

// A window destroyed without being closed still takes its hooks down.
Form1::~Form1()
{
    if (Hooker) {
        Form_Unload();
    }
}

// Runs once, after the controls exist and before the window is first shown.
void Form1::Form_Load()
{
    Hooker = std::make_unique<::Hooker>(desktop_);
    BindHookerEvents();
    Hooker->CreateHook();
    desktop_.SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Module1rejian::ReplaceWindowProcedure(desktop_, window_);
    Module1rejian::RegisterHideAndShowHotkeys(desktop_, window_);
    Text5->SetManualDropMode(true);
    Timer1.stop();
    BankPromptCleared = 0;
}

// Runs when the window is closed, before the program ends. The hotkeys and
// the window procedure go with the window itself.
void Form1::Form_Unload()
{
    Hooker->RemoveHook();
    Hooker.reset();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (Hooker) {
        Form_Unload();
    }
    QWidget::closeEvent(event);
}

// Any bank text counts, the box's initial prompt included; the keyword is
// taken as it is, even when empty.
void Form1::Command1_Click()
{
    const QString bank = Text5->Text();
    if (!bank.isEmpty())
        SearchBank(Text1->Text(), bank);
}

void Form1::SearchBank(const QString& keyword, const QString& bank)
{
    Text4->SetText(SearchBankText(keyword, bank));
}
