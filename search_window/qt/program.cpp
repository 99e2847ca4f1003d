/*
 * Starts the Qt backend and gives up with null when its desktop, windows, clipboard or paste
 * source is missing; otherwise sets the application font, builds the window on those services,
 * gives it the paste source and any input barrier, and shows it.
 */
#include "search_window/qt/program.h"

#include <QApplication>
#include <QFont>

std::unique_ptr<Program> Program::Start()
{
    std::unique_ptr<Program> program(new Program);
    program->backend_ = StartQtBackend();
    QtBackend& backend = program->backend_;
    if (!backend.desktop || !backend.windows || !backend.clipboard || !backend.pasteSource) {
        return nullptr;
    }
    // Every text of the window is in the font the desktop offers for Chinese.
    QApplication::setFont(QFont(QString::fromUtf8(BackendFacts().fontFamily), 9));
    program->window_ = std::make_unique<Form1Window>(*backend.desktop, *backend.windows, *backend.clipboard,
                                                     backend.selections.get());
    program->window_->UsePasteSource(*backend.pasteSource);
    if (backend.inputBarrier != nullptr) {
        program->window_->UseInputBarrier(*backend.inputBarrier);
    }
    program->window_->show();
    return program;
}
