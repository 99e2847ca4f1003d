// The bank box: its prompt goes on the first focus, so a bank can be pasted
// in, and a file dropped on it becomes the bank.
#include <QMimeData>
#include <QUrl>

#include "search_window/form1.h"
#include "search_window/read_bank_file.h"

void Form1::Text5_GotFocus()
{
    if (BankPromptCleared != 0) {
        return;
    }
    Text5->SetText(QString());
    BankPromptCleared = 1;
}

void Form1::Text5_OLEDragDrop(const QMimeData* data)
{
    // A drop of text or of remote addresses carries no file list: the bank
    // stays as it is.
    if (data == nullptr || !data->hasUrls()) {
        return;
    }
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return;
    }
    DroppedFilePath = urls.first().toLocalFile();
    Text5->SetText(ReadBankFile(DroppedFilePath));
}
