// Chinese typed into the bank box through a real input method: fcitx5 with
// its pinyin engine and its Qt plugin (tests/support/with_fcitx5), keys and
// clicks sent through XTest as a person's hands would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <X11/keysym.h>

#include <string>

#include "search_window/qt/multi_line_text_box.h"
#include "tests/support/wait_until.h"
#include "tests/support/x11/input_driver.h"

namespace {

QString Fcitx5Remote(const QStringList& arguments)
{
    QProcess remote;
    remote.start("fcitx5-remote", arguments);
    EXPECT_TRUE(WaitUntil([&] { return remote.state() == QProcess::NotRunning; }));
    return QString::fromUtf8(remote.readAllStandardOutput()).trimmed();
}

class RealInputMethod : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&box);
        window.resize(320, 160);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box.setFocus(Qt::OtherFocusReason);
        // fcitx5 loads its pinyin engine a while after it starts.
        ASSERT_TRUE(WaitUntil([] {
            Fcitx5Remote({"-s", "pinyin"});
            return Fcitx5Remote({"-n"}) == "pinyin";
        }, 30000));
    }

    void Type(const std::string& keys)
    {
        for (const char key : keys) {
            const unsigned long keysym = key == ' ' ? XK_space : static_cast<unsigned long>(key);
            hands.Key(keysym, true);
            hands.Key(keysym, false);
        }
    }

    void Click(std::size_t position)
    {
        const QPoint at = box.viewport()->mapToGlobal(box.PositionRect(position).center());
        hands.MovePointer(at.x(), at.y());
        hands.Button(1, true);
        hands.Button(1, false);
    }

    // Once the box shows what the input method composes.
    bool Composing(const QString& shown)
    {
        return WaitUntil([&] { return box.Preedit().text == shown; });
    }

    QWidget window;
    MultiLineTextBox box;
    InputDriver hands;
};

TEST_F(RealInputMethod, PinyinComposesInTheBoxAndCommitsChinese)
{
    box.SetText(u"问：");
    box.SetSelection(2, 2);
    Type("nihao");
    ASSERT_TRUE(Composing("ni hao"));
    EXPECT_EQ(box.Text(), u"问：");
    Type(" ");
    EXPECT_TRUE(WaitUntil([this] { return box.Text() == u"问：你好"; })) << QString::fromStdU16String(box.Text()).toStdString();
    EXPECT_TRUE(box.Preedit().text.isEmpty());
    EXPECT_EQ(box.CaretPosition(), 4u);
}

// A click elsewhere ends the composition before the caret goes there: what
// was composed goes in where it was shown, or nowhere, and the next key is
// the next key, never the rest of the old composition at the new place.
TEST_F(RealInputMethod, AClickElsewhereEndsTheCompositionBeforeTheCaretMoves)
{
    box.SetText(u"AB");
    box.SetSelection(2, 2);
    Type("nihao");
    ASSERT_TRUE(Composing("ni hao"));
    Click(0);
    ASSERT_TRUE(WaitUntil([this] { return box.Preedit().text.isEmpty() && box.CaretPosition() == 0; }))
        << box.Preedit().text.toStdString();
    // fcitx5 commits the pinyin as it was shown; another input method may
    // commit its Chinese, or nothing.
    const std::u16string afterClick = box.Text();
    EXPECT_EQ(afterClick.substr(0, 2), u"AB") << QString::fromStdU16String(afterClick).toStdString();

    Type(" ");
    EXPECT_TRUE(WaitUntil([&] { return box.Text() != afterClick; }));
    EXPECT_EQ(box.Text(), u" " + afterClick);
}

} // namespace
