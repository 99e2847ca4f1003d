#include "search_window/qt/form1_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "search_window/qt/qt_text.h"

namespace {

constexpr int kPollingIntervalMs = 100;

// Form1's view of the Qt controls.
class QtFormControls final : public Form1Controls {
public:
    QtFormControls(Form1Window& window, HWND handle) : window_(window), handle_(handle) {}

    std::u16string_view Text1() const override { return window_.Text1->Text(); }
    void SetText1(std::u16string text) override { window_.Text1->SetText(std::move(text)); }
    // A search result or a bank is handed over to its box, never copied.
    // The results are rewritten at every search: none is kept for undo.
    std::u16string_view Text4() const override { return window_.Text4->Text(); }
    void SetText4(std::u16string text) override { window_.Text4->SetText(std::move(text), TextView::History::Forget); }
    void SetText4(std::u16string text, LineIndex lines) override
    {
        window_.Text4->SetText(std::move(text), std::move(lines), TextView::History::Forget);
    }
    std::u16string_view Text5() const override { return window_.Text5->Text(); }
    void SetText5(std::u16string text) override { window_.Text5->SetText(std::move(text)); }
    void SetText5(std::u16string text, LineIndex lines) override
    {
        window_.Text5->SetText(std::move(text), std::move(lines));
    }
    void ClearText5Prompt() override { window_.Text5->SetText(std::u16string(), TextView::History::Forget); }
    std::uint64_t TextChangeCount() const override
    {
        return window_.Text1->ChangeCount() + window_.Text4->ChangeCount() + window_.Text5->ChangeCount();
    }
    void SetText5ManualDropMode(bool manual) override { window_.Text5->SetManualDropMode(manual); }
    void ScheduleSearchSlice() override { window_.ScheduleSearchSlice(); }
    void ShowText5ReadProgress(std::optional<int> percent) override { window_.Text5->ShowReadProgress(percent); }
    // A queued call to the window: Qt drops it when the window goes first.
    void PostToGuiThread(std::function<void()> task) override
    {
        QMetaObject::invokeMethod(&window_, std::move(task), Qt::QueuedConnection);
    }
    void StartTimer1() override { window_.Timer1.start(); }
    void StopTimer1() override { window_.Timer1.stop(); }
    bool Timer1Running() const override { return window_.Timer1.isActive(); }
    // Qt ticks a timer as soon as it is due, ahead of input already waiting.
    void HandlePendingInput() override { window_.HandleInputSentSoFar(); }
    HWND WindowHandle() const override { return handle_; }

private:
    Form1Window& window_;
    HWND handle_;
};

// The local files of a drop, first first; a drop whose first item is no
// local file counts as no file list.
std::vector<std::u16string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::u16string> files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            break;
        }
        const QString path = url.toLocalFile();
        files.emplace_back(ViewOf(path));
    }
    return files;
}

} // namespace

Form1Window::Form1Window(Desktop& desktop, QtWindowAttacher& windows, Clipboard& clipboard,
                         SelectionWatch* selections, QWidget* parent)
    : QWidget(parent)
{
    SetWindowFrame();
    CreateControls();
    Timer1.setInterval(kPollingIntervalMs);
    window_ = windows.AttachWindow(*this);
    controls_ = std::make_unique<QtFormControls>(*this, window_);
    form_ = std::make_unique<Form1>(desktop, clipboard, *controls_, selections);
    searchSlices_.setSingleShot(true);
    searchSlices_.setInterval(0);
    connect(&Timer1, &QTimer::timeout, this, [this] { form_->Timer1_Timer(); });
    connect(&searchSlices_, &QTimer::timeout, this, [this] { form_->ContinueSearch(); });
    connect(Command1, &QPushButton::clicked, this, [this] { form_->Command1_Click(); });
    // Enter in the keyword box searches, as the button does.
    connect(Text1, &SingleLineTextBox::ReturnPressed, Command1, &QPushButton::click);
    connect(Text5, &MultiLineTextBox::GotFocus, this, [this] { form_->Text5_GotFocus(); });
    connect(Text5, &MultiLineTextBox::OLEDragDrop, this, &Form1Window::Text5_OLEDragDrop);
    form_->Form_Load();
}

// The behaviour goes first: its unload still uses the controls.
Form1Window::~Form1Window()
{
    form_.reset();
}

void Form1Window::UsePasteSource(BoxPasteSource& source)
{
    for (TextView* box : {static_cast<TextView*>(Text1), static_cast<TextView*>(Text4), static_cast<TextView*>(Text5)}) {
        box->SetPasteSource(source);
    }
}

void Form1Window::HandleInputSentSoFar()
{
    // The server answers the marker within a round trip; the limit is for a
    // display that has stopped answering.
    constexpr std::chrono::milliseconds kInjectedKeysLimit{1000};
    if (inputBarrier_ != nullptr) {
        inputBarrier_->HandleInputSentSoFar(*this, kInjectedKeysLimit);
    } else {
        QCoreApplication::processEvents();
    }
}

void Form1Window::closeEvent(QCloseEvent* event)
{
    form_->Form_Unload();
    QWidget::closeEvent(event);
}

void Form1Window::Text5_OLEDragDrop(const QMimeData* data)
{
    form_->Text5_OLEDragDrop(DroppedFiles(data));
}
