/*
 * Builds the backends first, then the window that uses them.
 */
#include "search_window/program.h"

#include "platform/make_backend.h"

std::unique_ptr<Program> Program::Start()
{
    std::unique_ptr<Program> program(new Program);
    program->desktop_ = MakeDesktop();
    program->clipboard_ = MakeClipboard();
    // Either missing means no display; the partly built program is freed on return.
    if (!program->desktop_ || !program->clipboard_) {
        return nullptr;
    }
    program->window_ = std::make_unique<Form1>(*program->desktop_, *program->clipboard_);
    program->window_->show();
    return program;
}
