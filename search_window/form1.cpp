#include "search_window/form1.h"

#include <QCloseEvent>
#include <QPushButton>

#include "search_window/search_bank.h"

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    SetWindowFrame();
    CreateControls();
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    Form_Load();
}

// Runs once, after the controls exist and before the window is first shown.
void Form1::Form_Load()
{
    BankPromptCleared = 0;
}

// Runs when the window is closed, before the program ends.
void Form1::Form_Unload()
{
}

void Form1::closeEvent(QCloseEvent* event)
{
    Form_Unload();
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
