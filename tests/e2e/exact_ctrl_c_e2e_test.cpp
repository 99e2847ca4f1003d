// The Ctrl+C of a smear on a real desktop, seen by a key-logging X client
// that holds the focus: with Shift or Alt held on the keyboard the client
// gets Ctrl+C alone, C pressed with nothing but Control in its state, and the
// held key back down afterwards.
#include <gtest/gtest.h>

#include <QMap>
#include <QPoint>
#include <QStringList>

#include <string>
#include <vector>

#include "tests/e2e/desktop_driver.h"
#include "tests/e2e/running_program.h"

// Xlib's macros clash with Qt's names: included after every Qt header.
#include <X11/X.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// What the client saw, as "Shift_L↓ Control_L↓ c↓[Control] ...": ↓ a press,
// ↑ a release, and for C the modifiers of its press.
std::string Seen(const std::vector<InputDriver::ReceivedKey>& keys)
{
    std::string text;
    for (const auto& key : keys) {
        const char* name = XKeysymToString(key.keysym);
        text += (text.empty() ? "" : " ") + std::string(name != nullptr ? name : "?") + (key.press ? "↓" : "↑");
        if (key.keysym == XK_c && key.press) {
            std::string modifiers;
            const std::pair<unsigned, const char*> masks[] = {
                {ShiftMask, "Shift"}, {ControlMask, "Control"}, {Mod1Mask, "Mod1"},
                {Mod3Mask, "Mod3"},   {Mod4Mask, "Mod4"},       {Mod5Mask, "Mod5"}};
            for (const auto& [mask, modifier] : masks) {
                if ((key.state & mask) != 0) {
                    modifiers += (modifiers.empty() ? "" : "+") + std::string(modifier);
                }
            }
            text += "[" + modifiers + "]";
        }
    }
    return text;
}

class ExactCtrlCOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunningProgram();
        logger.ShowFocusedWindow();
    }

    // Where the window manager put the logging window.
    QPoint LoggerCentre()
    {
        QMap<QString, int> shell;  // X=, Y=, WIDTH=, HEIGHT=
        const QString geometry = Xdotool({"getwindowgeometry", "--shell", QString::number(logger.OwnWindow())});
        for (const QString& line : geometry.split('\n')) {
            const QStringList pair = line.split('=');
            if (pair.size() == 2) {
                shell[pair[0]] = pair[1].toInt();
            }
        }
        return QPoint(shell["X"] + shell["WIDTH"] / 2, shell["Y"] + shell["HEIGHT"] / 2);
    }

    // A sideways drag across the logging window, as a hand makes it.
    void Smear()
    {
        const QPoint centre = LoggerCentre();
        pointer.Drag(centre - QPoint(60, 0), centre + QPoint(60, 0));
    }

    std::string WaitForKeys(std::size_t count)
    {
        WaitUntil([&] { return logger.ReceivedKeys().size() >= count; });
        return Seen(logger.ReceivedKeys());
    }

    InputDriver logger;
    Pointer pointer;
};

TEST_F(ExactCtrlCOnTheDesktop, ShiftHeldOnTheKeyboardIsLeftOutAndStaysHeld)
{
    logger.KeyOnKeyboard(XK_Shift_L, true);
    Smear();
    EXPECT_EQ(WaitForKeys(7), "Shift_L↓ Shift_L↑ Control_L↓ c↓[Control] c↑ Control_L↑ Shift_L↓");
    logger.KeyOnKeyboard(XK_Shift_L, false);
    EXPECT_EQ(WaitForKeys(8), "Shift_L↓ Shift_L↑ Control_L↓ c↓[Control] c↑ Control_L↑ Shift_L↓ Shift_L↑");
}

TEST_F(ExactCtrlCOnTheDesktop, AltHeldOnTheKeyboardIsLeftOutWithoutATapOfItsOwn)
{
    logger.KeyOnKeyboard(XK_Alt_L, true);
    Smear();
    // A Ctrl press comes between each press and release of Alt, so no
    // application takes a lone Alt tap (a menu bar) from them. (The second
    // Ctrl press, for Windows' AltGr, makes no event: Ctrl is down already.)
    EXPECT_EQ(WaitForKeys(9), "Alt_L↓ Control_L↓ Alt_L↑ c↓[Control] c↑ Control_L↑ Alt_L↓ Control_L↓ Control_L↑");
    logger.KeyOnKeyboard(XK_Alt_L, false);
    WaitForKeys(10);
    EXPECT_EQ(logger.ReceivedKeys().back().keysym, XK_Alt_L);
    EXPECT_FALSE(logger.ReceivedKeys().back().press);
}

// The XTest keyboard keeps a state of its own: Shift pressed there for the
// user in an earlier test must not be left down there.
TEST_F(ExactCtrlCOnTheDesktop, ShiftHeldByAnotherProgramIsLeftOutAndNotPressedAgain)
{
    logger.Key(XK_Shift_L, true);
    Smear();
    EXPECT_EQ(WaitForKeys(6), "Shift_L↓ Shift_L↑ Control_L↓ c↓[Control] c↑ Control_L↑");
    // Nothing further: the keyboard does not hold Shift.
    pointer.Click(LoggerCentre());
    EXPECT_FALSE(WaitUntil([&] { return logger.ReceivedKeys().size() > 6; }, 500));
    logger.Key(XK_Shift_L, false);
}

} // namespace
