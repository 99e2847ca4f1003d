// The window's frame and every control of Form1 with its place and size (in
// twips, relative to its container), initial text, state and colours.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "search_window/form1_layout.h"
#include "search_window/qt/form1_window.h"
#include "search_window/qt/qt_text.h"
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
    QRect Rect(const TwipsRect& place) const
    {
        return QRect(X(place.left), Y(place.top), X(place.width), Y(place.height));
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

// A frame without caption: a drawn border around a white area. (A group
// box would let the style tint the area inside its border.)
QFrame* NewFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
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
    using namespace Form1Layout;
    RegisterPictureResources();
    const TwipsLayout twips(*this);
    setWindowTitle(ToQString(kCaption));
    setWindowIcon(WindowIcon());
    // A fixed single border: a close button but no minimize or maximize
    // button, and a size the user cannot change.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(twips.X(kWindow.width), twips.Y(kWindow.height));
    move(twips.X(kWindow.left), twips.Y(kWindow.top));
    SetBackground(this, kWhite);
}

void Form1Window::CreateControls()
{
    using namespace Form1Layout;
    const TwipsLayout twips(*this);

    // Each prompt is its box's first text: there is nothing for undo to go back to.
    Text1 = new SingleLineTextBox(this);
    Text1->setGeometry(twips.Rect(kText1));
    Text1->SetText(std::u16string(kText1Prompt), TextView::History::Forget);
    SetColor(Text1, QPalette::Base, kWhite);

    Command1 = new QPushButton(ToQString(kCommand1Caption), this);
    Command1->setGeometry(twips.Rect(kCommand1));

    Text4 = new MultiLineTextBox(this);
    Text4->setGeometry(twips.Rect(kText4));
    Text4->SetText(std::u16string(kText4Prompt), TextView::History::Forget);

    Frame2 = NewFrame(this);
    Frame2->setGeometry(twips.Rect(kFrame2));
    Label3 = NewLabel(Frame2, ToQString(kLabel3Caption));
    Label3->setGeometry(twips.Rect(kLabel3));
    SetColor(Label3, QPalette::WindowText, ClassicSystemColor(kColorAppWorkspace));

    Text5 = new MultiLineTextBox(this);
    Text5->setGeometry(twips.Rect(kText5));
    Text5->SetText(std::u16string(kText5Prompt), TextView::History::Forget);
    SetColor(Text5, QPalette::Text, ClassicSystemColor(kColorInactiveCaption));

    for (MultiLineTextBox* box : {Text4, Text5}) {
        SetColor(box, QPalette::Base, kWhite);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    // The left strip: each caption is created after its picture so that it
    // lies on top of it. The second tab is the online bank, not offered.
    for (int i = 0; i < 2; ++i) {
        Image1[i] = NewPicture(this, QStringLiteral(":/qlookup/tab_outline.png"));
        Image1[i]->setGeometry(twips.Rect(kImage1[i]));
        Label2[i] = NewLabel(this, ToQString(kLabel2Caption[i]));
        Label2[i]->setGeometry(twips.Rect(kLabel2[i]));
    }
    SetColor(Label2[0], QPalette::Window, ClassicSystemColor(kColorWindow));
    SetColor(Label2[0], QPalette::WindowText, ClassicSystemColor(kColorWindowText));
    Image1[1]->setEnabled(false);
    Label2[1]->setEnabled(false);

    Image2[1] = NewPicture(this, QStringLiteral(":/qlookup/slogan_tile.png"));
    Image2[1]->setGeometry(twips.Rect(kImage2Slogan));

    Frame1[0] = NewFrame(this);
    Frame1[0]->setGeometry(twips.Rect(kFrame1[0]));
    for (int i = 0; i < 4; ++i) {
        Check1[i] = NewIndicator(Frame1[0], ToQString(kCheck1Caption[i]), kCheck1Checked[i]);
        Check1[i]->setGeometry(twips.Rect(kCheck1[i]));
    }

    Frame1[1] = NewFrame(this);
    Frame1[1]->setGeometry(twips.Rect(kFrame1[1]));
    for (int i = 0; i < 2; ++i) {
        Label1[i] = NewLabel(Frame1[1], ToQString(kLabel1Caption[i]));
        Label1[i]->setGeometry(twips.Rect(kLabel1[i]));
        Combo1[i] = NewFormatCombo(Frame1[1], ToQString(kCombo1Text[i]));
        Combo1[i]->setGeometry(twips.Rect(kCombo1[i]));
        SetBackground(Label1[i], kWhite);
        Label1[i]->setEnabled(false);
    }

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Text4);
    setTabOrder(Text4, Text5);
    Text1->setFocus();
}
