// The search window on a Qt desktop: Form1's controls as Qt widgets, placed
// in twips (form1_layout.cpp), with Form1's behaviour behind them. The keyword box, the Search button, the results box and the question
// bank box; a strip of pictures on the left and two frames of fixed feature
// indicators along the bottom.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/qt/qt_backend.h"
#include "search_window/form1.h"
#include "search_window/form1_controls.h"
#include "search_window/qt/multi_line_text_box.h"
#include "search_window/qt/single_line_text_box.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMimeData;
class QPushButton;

class Form1Window : public QWidget {
    Q_OBJECT

public:
    // The window becomes one of the desktop's windows through `windows`; all
    // three must outlive it. Form1's load steps run before this returns.
    // Where the desktop's selections are watched, `selections` (which must
    // outlive the window too) tells Form1 of them.
    Form1Window(Desktop& desktop, QtWindowAttacher& windows, Clipboard& clipboard,
                SelectionWatch* selections = nullptr, QWidget* parent = nullptr);
    ~Form1Window() override;

    // Controls, named by kind and number; arrays count from 0.
    SingleLineTextBox* Text1 = nullptr;  // keyword
    QPushButton* Command1 = nullptr;     // Search
    MultiLineTextBox* Text4 = nullptr;   // results
    MultiLineTextBox* Text5 = nullptr;   // question bank
    QFrame* Frame2 = nullptr;
    QLabel* Label3 = nullptr;            // drop hint, in Frame2
    std::array<QLabel*, 2> Image1{};     // tab pictures
    std::array<QLabel*, 2> Label2{};     // tab captions
    std::array<QLabel*, 2> Image2{};     // only element 1, the slogan tile, exists
    std::array<QFrame*, 2> Frame1{};
    std::array<QCheckBox*, 4> Check1{};  // in Frame1[0]
    std::array<QLabel*, 2> Label1{};     // in Frame1[1]
    std::array<QComboBox*, 2> Combo1{};  // in Frame1[1]
    QTimer Timer1;                       // clipboard polling after a smear, 100 ms

    // The boxes paste from `source` (which must outlive the window) rather
    // than from the toolkit's clipboard.
    void UsePasteSource(BoxPasteSource& source);
    // The keys the desktop injects (the Ctrl+C of a smear in this window)
    // are waited for through `barrier`, which must outlive the window.
    void UseInputBarrier(InputBarrier& barrier) { inputBarrier_ = &barrier; }
    // Handles the input sent to the window so far, injected keys included.
    void HandleInputSentSoFar();

    // The window's behaviour and fields.
    Form1& Form() { return *form_; }
    // Form1::ContinueSearch runs once the events waiting now are handled.
    void ScheduleSearchSlice() { searchSlices_.start(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // form1_layout.cpp
    void CreateControls();
    void SetWindowFrame();

    void Text5_OLEDragDrop(const QMimeData* data);

    HWND window_ = 0;
    // Single shot, no wait: fires once the events waiting are handled.
    QTimer searchSlices_;
    InputBarrier* inputBarrier_ = nullptr;
    // What Form1 sees of the controls above.
    std::unique_ptr<Form1Controls> controls_;
    std::unique_ptr<Form1> form_;
};
