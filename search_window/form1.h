// Form1, the program's only window: the keyword box, the Search button, the
// results box and the question bank box, a strip of pictures on the left and
// two frames of fixed feature indicators along the bottom.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

#include "search_window/multi_line_text_box.h"
#include "search_window/single_line_text_box.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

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

    // Fields, in this order.
    float DragStartX = 0.0f;         // screen pixels of the last mouse press anywhere
    float DragStartY = 0.0f;
    std::int16_t SmearDetected = 0;  // -1 true, 0 false
    QString DroppedFilePath;
    std::int32_t BankPromptCleared = 0;  // 0 or 1

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // form1_layout.cpp
    void CreateControls();
    void SetWindowFrame();

    void Form_Load();
    void Form_Unload();
    void Command1_Click();

    // Replaces the text of Text4 by the lines of `bank` that hold `keyword`.
    void SearchBank(const QString& keyword, const QString& bank);
};
