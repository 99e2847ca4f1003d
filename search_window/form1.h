// Form1, the program's only window: the keyword box, the Search button, the
// results box and the question bank box, a strip of pictures on the left and
// two frames of fixed feature indicators along the bottom.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

#include "input_hook/hooker.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"

#include "search_window/multi_line_text_box.h"
#include "search_window/single_line_text_box.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMimeData;
class QPushButton;

class Form1 : public QWidget {
    Q_OBJECT

public:
    // The window watches the whole desktop through `desktop` and reads the
    // copied text through `clipboard`; both must outlive it.
    Form1(Desktop& desktop, Clipboard& clipboard, QWidget* parent = nullptr);
    ~Form1() override;

    // Controls, named and numbered as the layout names them; arrays count from 0.
    SingleLineTextBox* Text1 = nullptr;  // keyword
    QPushButton* Command1 = nullptr;     // Search
    MultiLineTextBox* Text4 = nullptr;   // results
    MultiLineTextBox* Text5 = nullptr;   // question bank
    QGroupBox* Frame2 = nullptr;
    QLabel* Label3 = nullptr;            // drop hint, in Frame2
    std::array<QLabel*, 2> Image1{};     // tab pictures
    std::array<QLabel*, 2> Label2{};     // tab captions
    std::array<QLabel*, 2> Image2{};     // only element 1, the slogan tile, exists
    std::array<QGroupBox*, 2> Frame1{};
    std::array<QCheckBox*, 4> Check1{};  // in Frame1[0]
    std::array<QLabel*, 2> Label1{};     // in Frame1[1]
    std::array<QComboBox*, 2> Combo1{};  // in Frame1[1]
    QTimer Timer1;                       // clipboard polling after a smear, 100 ms

    // Fields, in this order.
    float DragStartX = 0.0f;         // screen pixels of the last mouse press anywhere
    float DragStartY = 0.0f;
    std::int16_t SmearDetected = 0;  // -1 true, 0 false
    QString DroppedFilePath;
    std::int32_t BankPromptCleared = 0;  // 0 or 1

    // Every mouse and key action of the desktop; lives from load to unload.
    std::unique_ptr<::Hooker> Hooker;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // form1_layout.cpp
    void CreateControls();
    void SetWindowFrame();

    void Form_Load();
    void Form_Unload();
    void Command1_Click();

    // smear_copy.cpp
    void BindHookerEvents();
    void Hooker_MouseDown(int16_t& Button, int16_t& Shift, float& x, float& y);
    void Hooker_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y);
    void Hooker_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y);
    void SendCopyKeystroke();
    void Timer1_Timer();

    // bank_loading.cpp
    void Text5_GotFocus();
    void Text5_OLEDragDrop(const QMimeData* data);

    // Replaces the text of Text4 by the lines of `bank` that hold `keyword`.
    void SearchBank(const QString& keyword, const QString& bank);

    Desktop& desktop_;
    Clipboard& clipboard_;
    HWND window_ = 0;
};
