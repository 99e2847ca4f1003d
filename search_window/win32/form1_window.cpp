#include "search_window/win32/form1_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/win32/dpi_services.h"
#include "platform/win32/running_copy.h"
#include "resources/windows/resource_ids.h"
#include "search_window/hotkeys.h"
#include "search_window/win32/control_ids.h"
#include "search_window/form1_layout.h"

namespace {

constexpr UINT_PTR kTimer1Id = 1;
constexpr UINT kTimer1IntervalMs = 100;
// A timer rather than a posted message: the system hands out WM_TIMER only
// when no input or painting waits, so the window answers between slices.
constexpr UINT_PTR kSearchSliceTimerId = 2;
constexpr UINT_PTR kBankBoxSubclassId = 1;
constexpr UINT_PTR kKeywordBoxSubclassId = 2;
// A task posted to the GUI thread: lParam holds a std::function<void()>*.
constexpr UINT kRunTaskMessage = WM_APP + 1;

// Form1's view of the Win32 controls.
class Win32FormControls final : public Form1Controls {
public:
    explicit Win32FormControls(Form1Window& window) : window_(window), handle_(window.Handle()) {}

    std::u16string_view Text1() const override { return window_.Text1.Text(); }
    void SetText1(std::u16string text) override { window_.Text1.SetText(std::move(text)); }
    std::u16string_view Text4() const override { return window_.Text4.Text(); }
    // A search's result keeps no undo history: the one it replaces may run
    // to hundreds of MB, and the next tick writes it again anyway.
    void SetText4(std::u16string text) override { window_.Text4.ResetText(std::move(text)); }
    void SetText4(std::u16string text, LineIndex lines) override
    {
        window_.Text4.ResetText(std::move(text), std::move(lines));
    }
    std::u16string_view Text5() const override { return window_.Text5.Text(); }
    void SetText5(std::u16string text) override { window_.Text5.SetText(std::move(text)); }
    void SetText5(std::u16string text, LineIndex lines) override
    {
        window_.Text5.SetText(std::move(text), std::move(lines));
    }
    void ClearText5Prompt() override { window_.Text5.ResetText(std::u16string()); }
    std::uint64_t TextChangeCount() const override
    {
        return window_.Text1.ChangeCount() + window_.Text4.ChangeCount() + window_.Text5.ChangeCount();
    }
    // Files dropped on the bank box come to the window as WM_DROPFILES and
    // nothing is inserted by the box itself; without manual drop mode the box
    // takes no drops.
    void SetText5ManualDropMode(bool manual) override { DragAcceptFiles(window_.Text5.Handle(), manual); }
    void ScheduleSearchSlice() override { SetTimer(window_.Handle(), kSearchSliceTimerId, USER_TIMER_MINIMUM, nullptr); }
    void ShowText5ReadProgress(std::optional<int> percent) override { window_.ShowText5ReadProgress(percent); }
    // The handle as it was at the start: the window may be going on the GUI
    // thread meanwhile, and a message to a window that is gone is refused.
    // A task still queued when the window goes is never freed; it holds no
    // more than the address of a read that is gone too.
    void PostToGuiThread(std::function<void()> task) override
    {
        auto* posted = new std::function<void()>(std::move(task));
        if (!PostMessageW(handle_, kRunTaskMessage, 0, reinterpret_cast<LPARAM>(posted))) {
            delete posted;
        }
    }
    void StartTimer1() override
    {
        SetTimer(window_.Handle(), kTimer1Id, kTimer1IntervalMs, nullptr);
        window_.Timer1Running = true;
    }
    void StopTimer1() override
    {
        KillTimer(window_.Handle(), kTimer1Id);
        window_.Timer1Running = false;
    }
    bool Timer1Running() const override { return window_.Timer1Running; }
    // Nothing to do here: the system makes WM_TIMER only when the thread's
    // queue holds no other message, so a tick never overtakes input already
    // waiting (the Ctrl+C just sent, the input records the desktop posted).
    void HandlePendingInput() override {}
    HWND WindowHandle() const override { return window_.Handle(); }

private:
    Form1Window& window_;
    const HWND handle_;
};

void RegisterWindowClass(HINSTANCE module)
{
    WNDCLASSEXW windowClass = ObjectWindow<Form1Window>::Class(kForm1WindowClass);
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(QLOOKUP_ICON));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(QLOOKUP_ICON), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    ObjectWindow<Form1Window>::Register(windowClass);
}

// The local files of a drop, first first, as UTF-16 paths.
std::vector<std::u16string> DroppedFiles(HDROP drop)
{
    std::vector<std::u16string> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        const UINT length = DragQueryFileW(drop, index, nullptr, 0);
        std::u16string path(length, u'\0');
        DragQueryFileW(drop, index, reinterpret_cast<wchar_t*>(path.data()), length + 1);
        files.push_back(std::move(path));
    }
    return files;
}

} // namespace

Form1Window::Form1Window(Desktop& desktop, Clipboard& clipboard)
{
    const HINSTANCE module = GetModuleHandleW(nullptr);
    RegisterWindowClass(module);
    const std::u16string caption(Form1Layout::kCaption);
    // A fixed single border with a close box and neither minimize nor
    // maximize; hidden until the program shows it after the load steps.
    window_ = CreateWindowExW(0, kForm1WindowClass, reinterpret_cast<const wchar_t*>(caption.c_str()),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, module, this);
    if (window_ == nullptr) {
        return;
    }
    CreateControls();
    SetWindowSubclass(Text5.Handle(), &BankBoxProcedure, kBankBoxSubclassId, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(Text1.Handle(), &KeywordBoxProcedure, kKeywordBoxSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    const UINT dotsPerInch = WindowDpi(window_);
    PlaceWindow(dotsPerInch);
    LayOut(dotsPerInch);
    lastFocus_ = Text1.Handle();
    controls_ = std::make_unique<Win32FormControls>(*this);
    form_ = std::make_unique<Form1>(desktop, clipboard, *controls_);
    form_->Form_Load();
}

Form1Window::~Form1Window()
{
    form_.reset();
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    for (const HBITMAP picture : pictures_) {
        DeleteObject(picture);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

void Form1Window::AttachWindow(HWND window)
{
    window_ = window;
}

LRESULT Form1Window::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CopyCommandMessage()) {
        return OnCopyCommand(wParam);
    }
    switch (msg) {
    case WM_COMMAND:
        OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case kRunTaskMessage: {
        const std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lParam));
        if (form_) {
            (*task)();
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == kTimer1Id && form_ && Timer1Running) {
            form_->Timer1_Timer();
        } else if (wParam == kSearchSliceTimerId) {
            KillTimer(window_, kSearchSliceTimerId);
            if (form_) {
                form_->ContinueSearch();
            }
        }
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return OnControlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        KillTimer(window_, kTimer1Id);
        KillTimer(window_, kSearchSliceTimerId);
        Timer1Running = false;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window_, msg, wParam, lParam);
    }
}

LRESULT Form1Window::OnCopyCommand(WPARAM command)
{
    const auto name = CopyCommandName(static_cast<CopyCommand>(command));
    if (!form_ || name.empty()) {
        return FALSE;
    }
    Module1rejian::ObeyCopyCommand(static_cast<CopyCommand>(command));
    return TRUE;
}

void Form1Window::Close()
{
    // The hooks come down before the window goes; the hotkeys and the
    // replaced window procedure go with the window itself.
    if (form_) {
        form_->Form_Unload();
    }
    DestroyWindow(window_);
}

void Form1Window::OnCommand(HWND control, UINT notification)
{
    if (!form_ || control == nullptr) {
        return;
    }
    if (control == Command1 && notification == BN_CLICKED) {
        form_->Command1_Click();
        return;
    }
    if (control == Text5.Handle() && notification == EN_SETFOCUS) {
        form_->Text5_GotFocus();
    }
}

void Form1Window::OnActivate(bool active)
{
    // As a dialog does: the focus comes back to the control that had it.
    if (!active) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            lastFocus_ = focus;
        }
        return;
    }
    if (lastFocus_ != nullptr) {
        SetFocus(lastFocus_);
    }
}

bool Form1Window::HandleFocusKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || window_ == nullptr ||
        (GetKeyState(VK_CONTROL) & 0x8000) != 0 || (GetKeyState(VK_MENU) & 0x8000) != 0) {
        return false;
    }
    const std::array<HWND, 4> order = {Text1.Handle(), Command1, Text4.Handle(), Text5.Handle()};
    const auto current = std::find(order.begin(), order.end(), msg.hwnd);
    if (current == order.end()) {
        return false;
    }
    const bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const std::size_t position = static_cast<std::size_t>(current - order.begin());
    const std::size_t next = (position + (backwards ? order.size() - 1 : 1)) % order.size();
    SetFocus(order[next]);
    return true;
}

LRESULT CALLBACK Form1Window::BankBoxProcedure(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR window)
{
    if (msg == WM_DROPFILES) {
        reinterpret_cast<Form1Window*>(window)->Text5_OLEDragDrop(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    if (msg == WM_PAINT) {
        const LRESULT result = DefSubclassProc(edit, msg, wParam, lParam);
        reinterpret_cast<Form1Window*>(window)->PaintText5ReadProgress();
        return result;
    }
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, &BankBoxProcedure, kBankBoxSubclassId);
    }
    return DefSubclassProc(edit, msg, wParam, lParam);
}

// Enter in the keyword box searches, as the Search button does.
LRESULT CALLBACK Form1Window::KeywordBoxProcedure(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                  DWORD_PTR window)
{
    auto* self = reinterpret_cast<Form1Window*>(window);
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
        if (self->form_) {
            self->form_->Command1_Click();
        }
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, &KeywordBoxProcedure, kKeywordBoxSubclassId);
    }
    return DefSubclassProc(edit, msg, wParam, lParam);
}

void Form1Window::ShowText5ReadProgress(std::optional<int> percent)
{
    if (percent != text5ReadProgress_) {
        text5ReadProgress_ = percent;
        InvalidateRect(Text5.Handle(), nullptr, TRUE);
    }
}

// Over what the box drew: a percentage in a framed plate in its middle, the
// part read filled in from the left.
void Form1Window::PaintText5ReadProgress()
{
    if (!text5ReadProgress_) {
        return;
    }
    const HWND box = Text5.Handle();
    const HDC context = GetDC(box);
    const HGDIOBJ oldFont = SelectObject(context, font_);
    RECT client{};
    GetClientRect(box, &client);
    SIZE size{};
    GetTextExtentPoint32W(context, L"100%", 4, &size);
    const int width = size.cx + 2 * size.cy;
    const int height = 2 * size.cy;
    RECT plate{(client.right - width) / 2, (client.bottom - height) / 2, 0, 0};
    plate.right = plate.left + width;
    plate.bottom = plate.top + height;
    FillRect(context, &plate, GetSysColorBrush(COLOR_BTNFACE));
    RECT filled = plate;
    filled.right = plate.left + width * *text5ReadProgress_ / 100;
    FillRect(context, &filled, GetSysColorBrush(COLOR_GRADIENTACTIVECAPTION));
    FrameRect(context, &plate, GetSysColorBrush(COLOR_BTNSHADOW));
    const std::wstring label = std::to_wstring(*text5ReadProgress_) + L"%";
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(context, label.c_str(), static_cast<int>(label.size()), &plate, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(context, oldFont);
    ReleaseDC(box, context);
}

void Form1Window::Text5_OLEDragDrop(HDROP drop)
{
    const std::vector<std::u16string> files = DroppedFiles(drop);
    DragFinish(drop);
    if (form_) {
        form_->Text5_OLEDragDrop(files);
    }
}
