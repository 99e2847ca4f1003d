// The window's frame and every control of Form1 with its place and size (in
// twips, relative to its container), initial text, state and colours.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "search_window/qt/form1_window.h"
#include "search_window/qt/system_colors.h"
#include "search_window/twips.h"

// Q_INIT_RESOURCE must be used outside any namespace; the pictures live in a
// static library, whose resource registration the linker would otherwise drop.
static void RegisterPictureResources()
{
    Q_INIT_RESOURCE(qlookup_resources);
}

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);

// Converts places and sizes given in twips with the screen's logical DPI.
class TwipsLayout {
public:
    explicit TwipsLayout(const QWidget& window)
    {
        const QScreen* screen = window.screen();
        scale_ = TwipsScale{screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
    }

    int X(int twips) const { return scale_.X(twips); }
    int Y(int twips) const { return scale_.Y(twips); }
    // Each of the four values is converted on its own, so neighbouring
    // controls round the same way.
    QRect Rect(int left, int top, int width, int height) const
    {
        return QRect(X(left), Y(top), X(width), Y(height));
    }

private:
    TwipsScale scale_;
};

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A background of its own; controls without one show their container's.
void SetBackground(QWidget* widget, const QColor& color)
{
    SetColor(widget, QPalette::Window, color);
    widget->setAutoFillBackground(true);
}

QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/qlookup/icons/qlookup-%1.png").arg(size), QSize(size, size));
    return icon;
}

QLabel* NewPicture(QWidget* parent, const QString& resource)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(QPixmap(resource));
    picture->setScaledContents(true);
    return picture;
}

QLabel* NewLabel(QWidget* parent, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QGroupBox* NewFrame(QWidget* parent)
{
    auto* frame = new QGroupBox(parent);
    SetBackground(frame, kWhite);
    return frame;
}

QCheckBox* NewIndicator(QWidget* parent, const QString& caption, bool checked)
{
    auto* check = new QCheckBox(caption, parent);
    check->setChecked(checked);
    check->setEnabled(false);
    return check;
}

QComboBox* NewFormatCombo(QWidget* parent, const QString& text)
{
    auto* combo = new QComboBox(parent);
    combo->addItem(text);
    SetColor(combo, QPalette::Base, kWhite);
    SetColor(combo, QPalette::Button, kWhite);
    combo->setEnabled(false);
    return combo;
}

} // namespace

void Form1Window::SetWindowFrame()
{
    RegisterPictureResources();
    const TwipsLayout twips(*this);
    setWindowTitle(QStringLiteral("QLookup"));
    setWindowIcon(WindowIcon());
    // A fixed single border: a close button but no minimize or maximize
    // button, and a size the user cannot change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(twips.X(11715), twips.Y(4305));
    move(twips.X(5970), twips.Y(1035));
    SetBackground(this, kWhite);
}

void Form1Window::CreateControls()
{
    const TwipsLayout twips(*this);

    Text1 = new SingleLineTextBox(this);
    Text1->setGeometry(twips.Rect(1200, 120, 6495, 375));
    Text1->SetText(QStringLiteral("关键词"));
    SetColor(Text1, QPalette::Base, kWhite);

    Command1 = new QPushButton(QStringLiteral("搜一搜"), this);
    Command1->setGeometry(twips.Rect(7800, 120, 855, 375));

    Text4 = new MultiLineTextBox(this);
    Text4->setGeometry(twips.Rect(1200, 600, 7455, 2895));
    Text4->SetText(QStringLiteral("结果如下：\r\n"));

    Frame2 = NewFrame(this);
    Frame2->setGeometry(twips.Rect(8760, 0, 2895, 495));
    Label3 = NewLabel(Frame2, QStringLiteral("文本复制或文件拖放到下面文本框"));
    Label3->setGeometry(twips.Rect(60, 190, 2895, 375));
    SetColor(Label3, QPalette::WindowText, ClassicSystemColor(kColorAppWorkspace));

    Text5 = new MultiLineTextBox(this);
    Text5->setGeometry(twips.Rect(8760, 600, 2895, 2895));
    Text5->SetText(QStringLiteral("文本或文件：\r\n"));
    SetColor(Text5, QPalette::Text, ClassicSystemColor(kColorInactiveCaption));

    for (MultiLineTextBox* box : {Text4, Text5}) {
        SetColor(box, QPalette::Base, kWhite);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on to the next control, as in the other boxes.
        box->setTabChangesFocus(true);
    }

    // The left strip: each caption is created after its picture so that it
    // lies on top of it.
    Image1[0] = NewPicture(this, QStringLiteral(":/qlookup/tab_outline.png"));
    Image1[0]->setGeometry(twips.Rect(240, 600, 930, 525));
    Label2[0] = NewLabel(this, QStringLiteral("本地题库"));
    Label2[0]->setGeometry(twips.Rect(480, 680, 495, 495));
    SetColor(Label2[0], QPalette::Window, ClassicSystemColor(kColorWindow));
    SetColor(Label2[0], QPalette::WindowText, ClassicSystemColor(kColorWindowText));

    Image1[1] = NewPicture(this, QStringLiteral(":/qlookup/tab_outline.png"));
    Image1[1]->setGeometry(twips.Rect(240, 1320, 930, 525));
    Image1[1]->setEnabled(false);
    Label2[1] = NewLabel(this, QStringLiteral("网络题库"));
    Label2[1]->setGeometry(twips.Rect(480, 1410, 495, 495));
    Label2[1]->setEnabled(false);

    Image2[1] = NewPicture(this, QStringLiteral(":/qlookup/slogan_tile.png"));
    Image2[1]->setGeometry(twips.Rect(120, 2160, 1095, 1110));

    // Fixed features: stay on top, smear copy, screen word pick-up (not
    // offered), the F7 and F8 hotkeys.
    Frame1[0] = NewFrame(this);
    Frame1[0]->setGeometry(twips.Rect(0, 3480, 6135, 735));
    Check1[0] = NewIndicator(Frame1[0], QStringLiteral("窗口置顶"), true);
    Check1[0]->setGeometry(twips.Rect(120, 240, 1095, 375));
    Check1[1] = NewIndicator(Frame1[0], QStringLiteral("涂抹复制"), true);
    Check1[1]->setGeometry(twips.Rect(1320, 240, 1095, 375));
    Check1[3] = NewIndicator(Frame1[0], QStringLiteral("屏幕取词"), false);
    Check1[3]->setGeometry(twips.Rect(2520, 240, 1095, 375));
    Check1[2] = NewIndicator(Frame1[0], QStringLiteral("热键：F7-隐藏/F8-显示"), true);
    Check1[2]->setGeometry(twips.Rect(3720, 240, 2295, 375));

    // The expected bank format: one line per question with its answer, in
    // tab-separated text files.
    Frame1[1] = NewFrame(this);
    Frame1[1]->setGeometry(twips.Rect(6240, 3480, 5415, 735));
    Label1[0] = NewLabel(Frame1[1], QStringLiteral("题目和答案行数："));
    Label1[0]->setGeometry(twips.Rect(120, 340, 1455, 255));
    Combo1[0] = NewFormatCombo(Frame1[1], QStringLiteral("1行"));
    Combo1[0]->setGeometry(twips.Rect(1560, 310, 735, 300));
    Label1[1] = NewLabel(Frame1[1], QStringLiteral("支持文件类型："));
    Label1[1]->setGeometry(twips.Rect(2520, 360, 1455, 255));
    Combo1[1] = NewFormatCombo(Frame1[1], QStringLiteral("制表符分割txt"));
    Combo1[1]->setGeometry(twips.Rect(3720, 310, 1575, 300));
    for (QLabel* label : Label1) {
        SetBackground(label, kWhite);
        label->setEnabled(false);
    }

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Text4);
    setTabOrder(Text4, Text5);
    Text1->setFocus();
}
