// The search window with real widgets: its layout and texts as it opens, its
// focus order, and the Search button.
#include <gtest/gtest.h>

#include "tests/search_window/qstring_printer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "search_window/form1.h"
#include "search_window/twips.h"
#include "tests/support/fake_clipboard.h"
#include "tests/support/fake_desktop.h"

namespace {

const QString kRule(64, u'-');

// The window on a desktop of bookkeeping only: these tests look at the
// window itself, not at what it asks of the desktop.
class Form1Test : public ::testing::Test {
protected:
    FakeDesktop desktop;
    FakeClipboard clipboard;
    Form1 form{desktop, clipboard};
};

TwipsScale ScaleOf(const QWidget& window)
{
    return TwipsScale{window.screen()->logicalDotsPerInchX(), window.screen()->logicalDotsPerInchY()};
}

TEST_F(Form1Test, OpensWithItsInitialTextsAndStates)
{
    EXPECT_EQ(form.windowTitle(), "QLookup");
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(form.Text1->Text(), "关键词");
    EXPECT_EQ(form.Command1->text(), "搜一搜");
    EXPECT_EQ(form.Text4->Text(), "结果如下：\r\n");
    EXPECT_EQ(form.Text5->Text(), "文本或文件：\r\n");
    EXPECT_EQ(form.Label3->text(), "文本复制或文件拖放到下面文本框");
    EXPECT_EQ(form.Label2[0]->text(), "本地题库");
    EXPECT_EQ(form.Label2[1]->text(), "网络题库");
    EXPECT_TRUE(form.Label2[0]->isEnabled());
    EXPECT_FALSE(form.Label2[1]->isEnabled());
    EXPECT_TRUE(form.Image1[0]->isEnabled());
    EXPECT_FALSE(form.Image1[1]->isEnabled());
    EXPECT_FALSE(form.Image1[0]->pixmap().isNull());
    EXPECT_FALSE(form.Image2[1]->pixmap().isNull());
    EXPECT_EQ(form.Image2[1]->pixmap().size(), QSize(73, 74));
    EXPECT_EQ(form.Image1[0]->pixmap().size(), QSize(62, 35));

    const QStringList captions = {"窗口置顶", "涂抹复制", "热键：F7-隐藏/F8-显示", "屏幕取词"};
    const bool checked[] = {true, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(form.Check1[i]->text(), captions[i]);
        EXPECT_EQ(form.Check1[i]->isChecked(), checked[i]);
        EXPECT_FALSE(form.Check1[i]->isEnabled());
        EXPECT_EQ(form.Check1[i]->parentWidget(), form.Frame1[0]);
    }
    EXPECT_EQ(form.Label1[0]->text(), "题目和答案行数：");
    EXPECT_EQ(form.Label1[1]->text(), "支持文件类型：");
    EXPECT_EQ(form.Combo1[0]->currentText(), "1行");
    EXPECT_EQ(form.Combo1[1]->currentText(), "制表符分割txt");
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(form.Label1[i]->isEnabled());
        EXPECT_FALSE(form.Combo1[i]->isEnabled());
        EXPECT_EQ(form.Combo1[i]->parentWidget(), form.Frame1[1]);
    }

    EXPECT_EQ(form.DragStartX, 0.0f);
    EXPECT_EQ(form.DragStartY, 0.0f);
    EXPECT_EQ(form.SmearDetected, 0);
    EXPECT_TRUE(form.DroppedFilePath.isEmpty());
    EXPECT_EQ(form.BankPromptCleared, 0);
}

TEST_F(Form1Test, PlacesControlsInTwipsAtTheScreensLogicalDpi)
{
    const TwipsScale twips = ScaleOf(form);
    EXPECT_EQ(form.size(), QSize(twips.X(11715), twips.Y(4305)));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.pos(), QPoint(twips.X(5970), twips.Y(1035)));
    EXPECT_EQ(form.Text1->geometry(), twips.Rect(1200, 120, 6495, 375));
    EXPECT_EQ(form.Text4->geometry(), twips.Rect(1200, 600, 7455, 2895));
    EXPECT_EQ(form.Text5->geometry(), twips.Rect(8760, 600, 2895, 2895));
    EXPECT_EQ(form.Label3->geometry(), twips.Rect(60, 190, 2895, 375));
    EXPECT_EQ(form.Label3->parentWidget(), form.Frame2);
    EXPECT_EQ(form.Check1[2]->geometry(), twips.Rect(3720, 240, 2295, 375));
    EXPECT_EQ(form.Combo1[1]->geometry(), twips.Rect(3720, 310, 1575, 300));
    EXPECT_EQ(form.Image2[1]->geometry(), twips.Rect(120, 2160, 1095, 1110));
}

TEST_F(Form1Test, HasAFixedBorderWithoutMinimizeOrMaximizeButton)
{
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
}

TEST_F(Form1Test, ShowsItsColours)
{
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.Text5->palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(form.Label3->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(form.Label2[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    for (QWidget* box : std::initializer_list<QWidget*>{form.Text1, form.Text4, form.Text5})
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(Form1Test, FocusStartsInTheKeywordBoxAndTabFollowsTheOrder)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Text1; }));

    const std::vector<QWidget*> order = {form.Command1, form.Text4, form.Text5, form.Text1};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == next; }))
            << "focus is on " << qPrintable(QApplication::focusWidget()->metaObject()->className());
    }
}

TEST_F(Form1Test, SearchWithBothPromptsFindsNothingAndEmptiesResults)
{
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), "");
}

TEST_F(Form1Test, SearchWithEmptyKeywordListsEveryNonEmptyBankLine)
{
    form.Text1->SetText("");
    form.Text5->SetText("q1\ta1\r\n\r\nq2\ta2\r\n");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), "q1\ta1\r\n" + kRule + "\r\nq2\ta2\r\n" + kRule + "\r\n");
}

TEST_F(Form1Test, SearchWithEmptyBankLeavesResultsAsTheyWere)
{
    form.Text1->SetText("a");
    form.Text5->SetText("");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), "结果如下：\r\n");
}

TEST_F(Form1Test, SearchUsesTheTypedKeyword)
{
    form.Text5->SetText("苹果\tapple\r\n香蕉\tbanana\r\n苹果派\tapple pie");
    form.Text1->selectAll();
    QTest::keyClicks(form.Text1, "pie");
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    EXPECT_EQ(form.Text4->Text(), "苹果派\tapple pie\r\n" + kRule + "\r\n");
}

} // namespace
