/*
 * Runs the xclip command to put text on the CLIPBOARD selection and to read text back from it.
 */
#include "tests/support/xclip.h"

#include <QProcess>

#include "tests/support/wait_until.h"

bool OfferClipboardWithXclip(const QByteArray& text)
{
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-i"});
    if (!xclip.waitForStarted()) {
        return false;
    }
    xclip.write(text);
    xclip.closeWriteChannel();
    // Success needs xclip to finish within 10 s with exit code 0.
    return xclip.waitForFinished(10000) && xclip.exitCode() == 0;
}

QByteArray ReadClipboardWithXclip()
{
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-o"});
    // Output is read only after the process has stopped.
    WaitUntil([&] { return xclip.state() == QProcess::NotRunning; });
    return xclip.readAllStandardOutput();
}
