// The exact text view and the system's input method (a Chinese IME): the
// input method draws its composition itself, in a window that the view
// places at its caret in its own font; the text it commits is typed once,
// in place of the selection. A read-only box has no input context, so no
// input method opens over it.
#include "search_window/win32/exact_text_view.h"

#include <imm.h>  // after <windows.h>, which the view's header brings

namespace {

// The parts of WM_IME_COMPOSITION's lParam that say a result came.
constexpr LPARAM kResultParts = GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE;

// The window's input context, released when done.
class InputContext {
public:
    explicit InputContext(HWND window) : window_(window), context_(ImmGetContext(window)) {}
    ~InputContext()
    {
        if (context_ != nullptr) {
            ImmReleaseContext(window_, context_);
        }
    }
    InputContext(const InputContext&) = delete;
    InputContext& operator=(const InputContext&) = delete;

    explicit operator bool() const { return context_ != nullptr; }
    HIMC Get() const { return context_; }

private:
    HWND window_;
    HIMC context_;
};

std::u16string ResultText(HIMC context)
{
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    if (bytes <= 0) {
        return {};
    }
    std::u16string text(static_cast<std::size_t>(bytes) / sizeof(char16_t), u'\0');
    ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
    return text;
}

} // namespace

std::optional<LRESULT> ExactTextView::OnImeMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        if (control_.IsReadOnly()) {
            ImmAssociateContextEx(window_, nullptr, 0);
        }
        return std::nullopt;
    case WM_IME_STARTCOMPOSITION:
        composing_ = true;
        SetCompositionFont();
        // Composing scrolls the caret into sight, as a key would; placing
        // the caret places the composition window too.
        CaretMoved();
        return std::nullopt;
    case WM_IME_ENDCOMPOSITION:
        composing_ = false;
        return std::nullopt;
    case WM_IME_COMPOSITION:
        if ((lParam & GCS_RESULTSTR) == 0) {
            return std::nullopt;
        }
        TypeImeResult();
        // The result is taken: DefWindowProc would send it again as
        // WM_IME_CHAR and WM_CHAR. What is still composing it keeps.
        lParam &= ~kResultParts;
        return lParam == 0 ? 0 : DefWindowProcW(window_, msg, wParam, lParam);
    default:
        return std::nullopt;
    }
}

void ExactTextView::TypeImeResult()
{
    const InputContext context(window_);
    if (!context || control_.IsReadOnly()) {
        return;
    }
    // All of it at once: a surrogate pair or a phrase is one edit.
    const std::u16string result = ResultText(context.Get());
    if (!result.empty()) {
        TypeText(result);
    }
}

void ExactTextView::PlaceComposition()
{
    if (!composing_) {
        return;
    }
    const InputContext context(window_);
    if (!context) {
        return;
    }
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_POINT;
    // A caret scrolled out of sight: the top left of the box.
    form.ptCurrentPos = CaretPoint().value_or(POINT{margin_, 0});
    ImmSetCompositionWindow(context.Get(), &form);
}

void ExactTextView::SetCompositionFont()
{
    const InputContext context(window_);
    LOGFONTW font{};
    if (context && GetObjectW(font_, sizeof font, &font) == sizeof font) {
        ImmSetCompositionFontW(context.Get(), &font);
    }
}
