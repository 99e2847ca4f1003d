// The search window on Windows: Form1's controls as the system's own
// controls (EDIT boxes, a button, disabled check boxes and combo boxes,
// labels, frames and pictures), placed in twips from form1_layout.h at the
// window's DPI (form1_window_layout.cpp), with Form1's behaviour behind them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/win_types.h"
#include "platform/desktop.h"
#include "platform/win32/object_window.h"
#include "search_window/form1.h"
#include "search_window/form1_controls.h"
#include "search_window/win32/exact_text_view.h"

#include <shellapi.h>

class Form1Window {
public:
    // Creates the window hidden, with its controls, and runs Form1's load
    // steps. `desktop` and `clipboard` must outlive the window.
    Form1Window(Desktop& desktop, Clipboard& clipboard);
    // Destroys the window if it still exists; Form1 unloads first.
    ~Form1Window();

    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    HWND Handle() const { return window_; }
    // Null once the window is destroyed.
    bool Exists() const { return window_ != nullptr; }
    Form1& Form() { return *form_; }

    // Tab and Shift+Tab move the focus along Text1, Command1, Text4, Text5.
    // For the message loop: true when `msg` was such a key and is handled.
    bool HandleFocusKey(const MSG& msg);

    // Controls, named by kind and number; arrays count from 0.
    ExactTextView Text1{TextControl::Mode::Editable, ExactTextView::Shape::OneLine};  // keyword
    HWND Command1 = nullptr;         // Search
    ExactTextView Text4{TextControl::Mode::Editable};  // results
    ExactTextView Text5{TextControl::Mode::Editable};  // question bank
    HWND Frame2 = nullptr;
    HWND Label3 = nullptr;           // drop hint, in Frame2
    std::array<HWND, 2> Image1{};    // tab pictures
    std::array<HWND, 2> Label2{};    // tab captions
    std::array<HWND, 2> Image2{};    // only element 1, the slogan tile, exists
    std::array<HWND, 2> Frame1{};
    std::array<HWND, 4> Check1{};    // in Frame1[0]
    std::array<HWND, 2> Label1{};    // in Frame1[1]
    std::array<HWND, 2> Combo1{};    // in Frame1[1]
    bool Timer1Running = false;      // clipboard polling after a smear, 100 ms

    // While a bank file is read for Text5: the percentage read, drawn over
    // the box; nothing drawn for none.
    void ShowText5ReadProgress(std::optional<int> percent);
    std::optional<int> Text5ReadProgress() const { return text5ReadProgress_; }

    // The font family the texts are shown in.
    const std::wstring& FontFamily() const { return fontFamily_; }

private:
    // form1_window_layout.cpp
    void CreateControls();
    void LayOut(UINT dotsPerInch);
    void LoadPictures(UINT dotsPerInch);
    void PlaceWindow(UINT dotsPerInch);

    friend struct ObjectWindow<Form1Window>;
    void AttachWindow(HWND window);
    static LRESULT CALLBACK BankBoxProcedure(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                             DWORD_PTR window);
    static LRESULT CALLBACK KeywordBoxProcedure(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                                DWORD_PTR window);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnCommand(HWND control, UINT notification);
    LRESULT OnControlColor(HDC context, HWND control);
    void OnDpiChanged(UINT dotsPerInch, const RECT& suggested);
    void OnActivate(bool active);
    // A later start of the program asks this running copy for `command`.
    LRESULT OnCopyCommand(WPARAM command);
    void Text5_OLEDragDrop(HDROP drop);
    void PaintText5ReadProgress();
    void Close();

    HWND window_ = nullptr;
    std::wstring fontFamily_;
    HFONT font_ = nullptr;
    std::vector<HBITMAP> pictures_;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus_ = nullptr;
    std::optional<int> text5ReadProgress_;
    // What Form1 sees of the controls above.
    std::unique_ptr<Form1Controls> controls_;
    std::unique_ptr<Form1> form_;
};
