// The search window's controls: created with their texts and settings, and
// placed in twips from form1_layout.h, converted with the window's DPI. Each
// control of a frame is a sibling of the frame, placed at the frame's
// corner plus its own place, and lies above the frame.
#include <string>

#include "platform/win32/dpi_services.h"
#include "resources/windows/resource_ids.h"
#include "search_window/form1_layout.h"
#include "search_window/twips.h"
#include "search_window/win32/control_ids.h"
#include "search_window/win32/form1_window.h"
#include "search_window/win32/window_font.h"

namespace {

// A closed combo box is as high as its text; the list it would drop has
// room for a few lines below that.
constexpr int kComboListTwips = 1200;
constexpr UINT kDefaultDotsPerInch = 96;

// Copies each UTF-16 unit into a wchar_t, which on Windows is the same 16-bit unit, so surrogate
// pairs pass through unchanged.
std::wstring Wide(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

// Clipped by the siblings above it, so frames stay beneath their controls.
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

// The control starts at zero size, and LayOut places it later. The id becomes the child's control
// id, reported in WM_COMMAND; 0 is for controls that no handler tells apart.
HWND CreateControl(HWND parent, const wchar_t* windowClass, std::u16string_view text, DWORD style,
                   DWORD extendedStyle = 0, int id = 0)
{
    return CreateWindowExW(extendedStyle, windowClass, Wide(text).c_str(), style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

// The container's corner is added in twips before scaling, so a place at (120, 240) inside a frame
// at (600, 3000) lands at twips (720, 3240). The size is the control's own, and extraHeightTwips
// only grows the height.
void Place(HWND control, const TwipsScale& scale, const TwipsRect& place, const TwipsRect& container = {0, 0, 0, 0},
           int extraHeightTwips = 0)
{
    MoveWindow(control, scale.X(container.left + place.left), scale.Y(container.top + place.top), scale.X(place.width),
               scale.Y(place.height + extraHeightTwips), TRUE);
}

// Sends the font to each direct child of the window, pictures and frames included, with a redraw.
void SetFontOfChildren(HWND window, HFONT font)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

// LoadImageW with a nonzero size stretches the bitmap to that many pixels, so the picture fits its
// place at the current DPI. It returns null when the resource can't be loaded.
HBITMAP LoadPicture(int id, const TwipsScale& scale, const TwipsRect& place)
{
    return static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP,
                                           scale.X(place.width), scale.Y(place.height), 0));
}

} // namespace

void Form1Window::CreateControls()
{
    using namespace Form1Layout;
    const DWORD textBox = kChildStyle | WS_TABSTOP;
    Text1.Create(window_, kText1Id, textBox, WS_EX_CLIENTEDGE);
    Command1 = CreateControl(window_, L"BUTTON", kCommand1Caption, kChildStyle | WS_TABSTOP | BS_PUSHBUTTON, 0,
                             kCommand1Id);
    Text4.Create(window_, kText4Id, textBox | WS_VSCROLL, WS_EX_CLIENTEDGE);
    // The bank box wraps long lines and takes Enter as a line break.
    Text5.Create(window_, kText5Id, textBox | WS_VSCROLL, WS_EX_CLIENTEDGE);
    Text1.ResetText(std::u16string(kText1Prompt));
    Text4.ResetText(std::u16string(kText4Prompt));
    Text5.ResetText(std::u16string(kText5Prompt));

    Label3 = CreateControl(window_, L"STATIC", kLabel3Caption, kChildStyle | SS_LEFT);
    // The pictures are not clipped by the captions over them, which are
    // drawn after them with a transparent background.
    for (std::size_t index = 0; index < Image1.size(); ++index) {
        // Only the second tab is disabled, picture and caption alike, so it draws greyed.
        const DWORD disabled = index == 1 ? WS_DISABLED : 0;
        Image1[index] = CreateControl(window_, L"STATIC", {}, WS_CHILD | WS_VISIBLE | SS_BITMAP | disabled);
        Label2[index] = CreateControl(window_, L"STATIC", kLabel2Caption[index], kChildStyle | SS_LEFT | disabled,
                                      WS_EX_TRANSPARENT);
    }
    Image2[1] = CreateControl(window_, L"STATIC", {}, WS_CHILD | WS_VISIBLE | SS_BITMAP);

    for (std::size_t index = 0; index < Check1.size(); ++index) {
        Check1[index] = CreateControl(window_, L"BUTTON", kCheck1Caption[index],
                                      kChildStyle | WS_DISABLED | BS_CHECKBOX);
        // BS_CHECKBOX, unlike BS_AUTOCHECKBOX, does not toggle itself on a click, so the state
        // shown comes from kCheck1Checked alone.
        SendMessageW(Check1[index], BM_SETCHECK, kCheck1Checked[index] ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    for (std::size_t index = 0; index < Label1.size(); ++index) {
        Label1[index] = CreateControl(window_, L"STATIC", kLabel1Caption[index], kChildStyle | WS_DISABLED | SS_LEFT);
        Combo1[index] = CreateControl(window_, L"COMBOBOX", {},
                                      kChildStyle | WS_DISABLED | WS_VSCROLL | CBS_DROPDOWN | CBS_HASSTRINGS);
        // Each combo box holds one string, which is then selected so the closed box shows
        // kCombo1Text.
        const std::wstring text = Wide(kCombo1Text[index]);
        SendMessageW(Combo1[index], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(Combo1[index], CB_SETCURSEL, 0, 0);
    }

    // The frames are created last and then sent to the bottom of the z-order. The controls placed
    // inside them are their siblings, so those controls draw on top, and WS_CLIPSIBLINGS keeps the
    // frame from painting over them.
    Frame2 = CreateControl(window_, L"BUTTON", {}, kChildStyle | BS_GROUPBOX);
    for (HWND& frame : Frame1) {
        frame = CreateControl(window_, L"BUTTON", {}, kChildStyle | BS_GROUPBOX);
    }
    for (const HWND frame : {Frame2, Frame1[0], Frame1[1]}) {
        SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // The captions go to the top so they are drawn over the pictures they label.
    for (const HWND caption : Label2) {
        SetWindowPos(caption, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    // LayOut builds the window font from this family, so CreateControls must run before the first
    // LayOut. An empty family leaves CreateWindowFont with the system message font's face.
    fontFamily_ = ChineseFontFamily();
}

void Form1Window::PlaceWindow(UINT dotsPerInch)
{
    // kWindow's size is taken as the client area. AdjustWindowRectForDpi adds the frame and
    // caption at this DPI, so the inside comes out at the layout's size. The position is scaled
    // from twips too.
    const TwipsScale scale{static_cast<double>(dotsPerInch), static_cast<double>(dotsPerInch)};
    const TwipsRect& place = Form1Layout::kWindow;
    RECT frame{0, 0, scale.X(place.width), scale.Y(place.height)};
    AdjustWindowRectForDpi(frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), dotsPerInch);
    SetWindowPos(window_, nullptr, scale.X(place.left), scale.Y(place.top), frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form1Window::LayOut(UINT dotsPerInch)
{
    using namespace Form1Layout;
    // A DPI of 0 would scale every place to zero pixels, so 96, the base DPI, stands in for it.
    if (dotsPerInch == 0) {
        dotsPerInch = kDefaultDotsPerInch;
    }
    const TwipsScale scale{static_cast<double>(dotsPerInch), static_cast<double>(dotsPerInch)};
    // The font from the last layout is deleted before a new one is made for this DPI, so one
    // window font is kept at a time.
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
    font_ = CreateWindowFont(fontFamily_, dotsPerInch);
    SetFontOfChildren(window_, font_);

    Place(Text1.Handle(), scale, kText1);
    Place(Command1, scale, kCommand1);
    Place(Text4.Handle(), scale, kText4);
    Place(Text5.Handle(), scale, kText5);
    Place(Frame2, scale, kFrame2);
    Place(Label3, scale, kLabel3, kFrame2);
    for (std::size_t index = 0; index < Image1.size(); ++index) {
        Place(Image1[index], scale, kImage1[index]);
        Place(Label2[index], scale, kLabel2[index]);
    }
    Place(Image2[1], scale, kImage2Slogan);
    for (std::size_t index = 0; index < Frame1.size(); ++index) {
        Place(Frame1[index], scale, kFrame1[index]);
    }
    for (std::size_t index = 0; index < Check1.size(); ++index) {
        Place(Check1[index], scale, kCheck1[index], kFrame1[0]);
    }
    for (std::size_t index = 0; index < Label1.size(); ++index) {
        Place(Label1[index], scale, kLabel1[index], kFrame1[1]);
        // The combo box's height includes kComboListTwips so its dropped list has room; 1200 twips
        // is five-sixths of an inch, 80 pixels at 96 DPI.
        Place(Combo1[index], scale, kCombo1[index], kFrame1[1], kComboListTwips);
    }
    // Pictures are loaded at the pixel size of their places, so each layout reloads them, and
    // LoadPictures places the picture controls again.
    LoadPictures(dotsPerInch);
}

void Form1Window::LoadPictures(UINT dotsPerInch)
{
    using namespace Form1Layout;
    const TwipsScale scale{static_cast<double>(dotsPerInch), static_cast<double>(dotsPerInch)};
    // The previous bitmaps are deleted only after the controls have been given the new ones, so no
    // control is left showing a deleted bitmap.
    std::vector<HBITMAP> previous = std::move(pictures_);
    pictures_.clear();
    const auto show = [&](HWND control, int id, const TwipsRect& place) {
        const HBITMAP picture = LoadPicture(id, scale, place);
        pictures_.push_back(picture);
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
        Place(control, scale, place);
    };
    for (std::size_t index = 0; index < Image1.size(); ++index) {
        // Both tab pictures use the same outline bitmap; the second differs only in being
        // disabled.
        show(Image1[index], QLOOKUP_TAB_OUTLINE_BITMAP, kImage1[index]);
    }
    show(Image2[1], QLOOKUP_SLOGAN_TILE_BITMAP, kImage2Slogan);
    for (const HBITMAP picture : previous) {
        DeleteObject(picture);
    }
}

void Form1Window::OnDpiChanged(UINT dotsPerInch, const RECT& suggested)
{
    // The suggested rectangle is applied as given, and the controls are then laid out again inside
    // it at the new DPI.
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayOut(dotsPerInch);
}

LRESULT Form1Window::OnControlColor(HDC context, HWND control)
{
    // Everything stands on white, as the window does.
    const auto white = reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    // This sets the background behind the text that EDIT and STATIC controls draw; the returned
    // brush fills the rest of the control.
    SetBkColor(context, RGB(255, 255, 255));
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    if (control == Text5.Handle()) {
        // Text5's text is drawn in the system's inactive-caption colour and Label3's in the
        // app-workspace colour; other controls keep the window-text colour set above.
        SetTextColor(context, GetSysColor(COLOR_INACTIVECAPTION));
    } else if (control == Label3) {
        SetTextColor(context, GetSysColor(COLOR_APPWORKSPACE));
        SetBkMode(context, TRANSPARENT);
    } else if (control == Label2[0] || control == Label2[1]) {
        // Over the tab picture: only the text is drawn.
        SetBkMode(context, TRANSPARENT);
        // NULL_BRUSH paints nothing, so the tab picture stays visible around the caption's
        // letters.
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    return white;
}
