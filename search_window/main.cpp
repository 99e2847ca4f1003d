// QLookup: looks questions up in a question bank of the user's own while the
// user works in another application.
#include <QApplication>

#include <cstdio>

#include "search_window/form1.h"

int main(int argc, char* argv[])
{
    // Checked before Qt starts, which would end the program with a long
    // message of its own.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("qlookup: no X11 display (DISPLAY is not set)\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    Form1 form;
    form.show();
    return app.exec();
}
