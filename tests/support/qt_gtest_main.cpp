// The one main of the Qt test programs: GoogleTest inside a QApplication, on
// Qt's offscreen platform unless the environment names another (tests that
// need the X display set QT_QPA_PLATFORM=xcb). Programs that need more set
// up register a testing::Environment.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
