// The program on a real desktop with a window manager and a real editor:
// a sideways drag across a phrase in the editor fills the keyword box and
// the results, polling picks up text copied by hand until the next press,
// and drags that are no smear send nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFrame>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/e2e/running_program.h"
#include "tests/e2e/desktop_driver.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/xclip.h"

namespace {

QString TextOf(const TextView* box)
{
    return QString::fromStdU16String(box->Text());
}

const QString kRule(64, u'-');
const QString kPhrase = "capital of France";
const QString kBank = "Paris is the capital of France\tyes\r\nBerlin\tno\r\ncapital of France?\tParis\r\n"
                      "largest planet\tJupiter";

// Where a box last saw something dragged over it, in screen coordinates;
// written on the GUI thread as the box takes the drag, read from any.
class DragSeenOver : public QObject {
public:
    explicit DragSeenOver(QWidget* box) : box_(box) { box_->installEventFilter(this); }

    bool At(QPoint point) const { return x_ == point.x() && y_ == point.y(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            const QPoint at = box_->mapToGlobal(static_cast<QDropEvent*>(event)->position().toPoint());
            x_ = at.x();
            y_ = at.y();
        }
        return false;
    }

private:
    QWidget* box_;
    std::atomic<int> x_ = -1;
    std::atomic<int> y_ = -1;
};

class SmearCopyOnTheDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        documents = std::make_unique<QTemporaryDir>();
        const QString path = documents->filePath("notes.txt");
        QFile notes(path);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        for (int line = 0; line < 40; ++line) {
            notes.write(kPhrase.toUtf8() + "\n");
        }
        notes.write("largest planet"); // the last line, where ctrl+End lands
        notes.close();
        editor = std::make_unique<Editor>(path);
        ASSERT_TRUE(editor->Ready());
        // Below the search window, which floats over the top of the screen.
        Xdotool({"windowmove", "--sync", QString::number(editor->Window()), "100", "450"});
    }
    static void TearDownTestSuite()
    {
        editor.reset();
        documents.reset();
    }

    void SetUp() override
    {
        form().Text5->SetText(kBank.toStdU16String());
        editor->Activate();
    }
    // A case that failed half-way may have left the polling on, which would
    // rewrite the boxes of the next case.
    void TearDown() override
    {
        if (form().Timer1.isActive()) {
            ClickAndWaitUntilSeen(PhraseLinePoint(300));
        }
    }

    Form1Window& form() { return RunningProgram().Window(); }

    // A point on a line of the document that holds only the phrase.
    QPoint PhraseLinePoint(int x) const
    {
        const QRect area = editor->Geometry();
        return {area.left() + x, area.top() + 200};
    }

    // A click whose press the window has seen tells that every record sent
    // before it has been handled.
    void ClickAndWaitUntilSeen(QPoint at)
    {
        pointer.Click(at);
        ASSERT_TRUE(WaitUntil([&] { return form().Form().DragStartX == at.x() && form().Form().DragStartY == at.y(); }));
    }

    // Someone who smears inside the window has it focused: the window
    // manager moves the focus only when it gets round to the press, and a
    // Ctrl+C sent before that goes to the editor.
    void FocusWindowByClickingIn(QWidget* box)
    {
        ClickAndWaitUntilSeen(box->mapToGlobal(box->rect().center()));
        ASSERT_TRUE(WaitUntil([&] { return form().isActiveWindow(); }));
    }

    static QString ClipboardFromAnotherClient()
    {
        return QString::fromUtf8(ReadClipboardWithXclip());
    }

    static void OfferOnClipboard(const QString& text)
    {
        ASSERT_TRUE(OfferClipboardWithXclip(text.toUtf8()));
        ASSERT_TRUE(WaitUntil([&] { return ClipboardFromAnotherClient() == text; }));
    }

    // A drag of the program's own runs a loop of its own inside this
    // process, so the hand that moves the mouse is another thread. It lets
    // go only once `target`, the box under `to`, has seen the drag there.
    static void DragWithAnotherHand(QPoint from, QPoint to, QWidget* target)
    {
        const DragSeenOver seen(target);
        std::atomic<bool> done = false;
        bool arrived = false;
        std::thread hand([&] {
            InputDriver driver;
            driver.MovePointer(from.x(), from.y());
            driver.Button(1, true);
            for (int step = 1; step <= 8; ++step) {
                const QPoint at = from + (to - from) * step / 8;
                driver.MovePointer(at.x(), at.y());
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!seen.At(to) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            arrived = seen.At(to);
            driver.Button(1, false);
            done = true;
        });
        WaitUntil([&] { return done.load(); }, 30000);
        hand.join();
        ASSERT_TRUE(arrived) << "the drag never reached the drop point";
    }

    static inline std::unique_ptr<QTemporaryDir> documents;
    static inline std::unique_ptr<Editor> editor;
    Pointer pointer;
};

TEST_F(SmearCopyOnTheDesktop, ASidewaysDragAcrossAPhraseSearchesTheBankWithIt)
{
    form().Text1->SetText(u"关键词");
    // From beyond the end of the line to beyond its start: the whole line.
    pointer.Drag(PhraseLinePoint(400), PhraseLinePoint(-30));

    ASSERT_TRUE(WaitUntil([&] { return TextOf(form().Text1) == kPhrase; })) << TextOf(form().Text1).toStdString();
    EXPECT_TRUE(WaitUntil([&] {
        return TextOf(form().Text4) == "Paris is the capital of France\tyes\r\n" + kRule + "\r\n" +
                                           "capital of France?\tParis\r\n" + kRule + "\r\n";
    })) << TextOf(form().Text4).toStdString();
    EXPECT_TRUE(WaitUntil([] { return !ClipboardHasOwner(); }));
    EXPECT_TRUE(form().Timer1.isActive());

    // While polling, text copied by hand in the editor becomes the keyword.
    Xdotool({"key", "--clearmodifiers", "ctrl+End", "shift+Home", "ctrl+c"});
    EXPECT_TRUE(WaitUntil([&] { return TextOf(form().Text1) == "largest planet"; })) << TextOf(form().Text1).toStdString();
    EXPECT_TRUE(WaitUntil([&] { return TextOf(form().Text4) == "largest planet\tJupiter\r\n" + kRule + "\r\n"; }));
    EXPECT_TRUE(WaitUntil([] { return !ClipboardHasOwner(); }));

    // The next press anywhere ends the polling.
    ClickAndWaitUntilSeen(PhraseLinePoint(300));
    EXPECT_FALSE(form().Timer1.isActive());
}

TEST_F(SmearCopyOnTheDesktop, VerticalAndRightButtonDragsSendNoKeystroke)
{
    form().Text1->SetText(u"untouched");
    OfferOnClipboard("sentinel");

    // Down across several lines of the editor: a selection, but no smear.
    pointer.Drag(PhraseLinePoint(40), PhraseLinePoint(60) + QPoint(0, 90));
    ClickAndWaitUntilSeen(PhraseLinePoint(200));
    EXPECT_EQ(form().Form().SmearDetected, 0);

    // Sideways with the right button, over the search window's own frame.
    const QWidget* frame = form().Frame1[1];
    const QPoint start = frame->mapToGlobal(QPoint(10, frame->height() - 8));
    pointer.Drag(start, start + QPoint(120, 0), 3);
    ClickAndWaitUntilSeen(PhraseLinePoint(210));

    EXPECT_FALSE(form().Timer1.isActive());
    EXPECT_EQ(ClipboardFromAnotherClient(), QString("sentinel"));
    EXPECT_EQ(TextOf(form().Text1), QString("untouched"));
}

TEST_F(SmearCopyOnTheDesktop, ASmearInsideTheResultsBoxCopiesFromThere)
{
    QWidget* results = form().Text4->viewport();
    FocusWindowByClickingIn(results);
    form().Text4->SetText(u"capital of France");
    const QPoint lineStart = results->mapToGlobal(QPoint(2, results->fontMetrics().height() / 2 + 4));
    pointer.Drag(lineStart, lineStart + QPoint(results->width() - 10, 0));

    ASSERT_TRUE(WaitUntil([&] { return TextOf(form().Text1) == kPhrase; })) << TextOf(form().Text1).toStdString();
    EXPECT_TRUE(WaitUntil([&] { return TextOf(form().Text4).startsWith("Paris is the capital of France"); }));
    EXPECT_TRUE(WaitUntil([] { return !ClipboardHasOwner(); }));
    ClickAndWaitUntilSeen(PhraseLinePoint(300));
}

// A copy through the toolkit's document used to turn the no-break space into
// a space and the lone CR into a line break, and the search then found
// nothing. The line shows as one row, the CR as a mark in it.
TEST_F(SmearCopyOnTheDesktop, ASmearInsideTheResultsBoxSearchesWithTheExactLine)
{
    const std::u16string line = u"capital\u00A0of\rFrance";
    form().Text5->SetText(kBank.toStdU16String() + u"\r\n" + line + u"\tParis\r\ncapital of\nFrance\tno");
    QWidget* results = form().Text4->viewport();
    FocusWindowByClickingIn(results);
    form().Text4->SetText(line + u"\r\nsecond line");
    const QPoint lineStart = results->mapToGlobal(QPoint(2, results->fontMetrics().height() / 2 + 4));
    pointer.Drag(lineStart, lineStart + QPoint(results->width() - 10, 0));

    ASSERT_TRUE(WaitUntil([&] { return form().Text1->Text() == line; })) << TextOf(form().Text1).toStdString();
    EXPECT_TRUE(WaitUntil([&] {
        return form().Text4->Text() == line + u"\tParis\r\n" + kRule.toStdU16String() + u"\r\n";
    })) << TextOf(form().Text4).toStdString();
    ClickAndWaitUntilSeen(PhraseLinePoint(300));
}

// Selected text dragged from the results box to the keyword box moves there;
// the drag is no smear (it leaves the row), so nothing is copied.
TEST_F(SmearCopyOnTheDesktop, SelectedTextDraggedToAnotherBoxMovesThere)
{
    // No bank: the polling that the second drag starts has nothing to
    // search, and leaves the results box as the drop made it.
    form().Text5->SetText(u"");
    form().Text1->SetText(u"key");
    form().Text4->SetText(u"alpha beta\r\nsecond");
    form().Text4->SetSelection(6, 10);
    QWidget* results = form().Text4->viewport();
    QWidget* keyword = form().Text1->viewport();
    DragWithAnotherHand(results->mapToGlobal(form().Text4->PositionRect(8).center()),
                        keyword->mapToGlobal(form().Text1->PositionRect(3).center() + QPoint(30, 0)), keyword);
    EXPECT_TRUE(WaitUntil([&] { return form().Text1->Text() == u"keybeta"; })) << TextOf(form().Text1).toStdString();
    EXPECT_TRUE(WaitUntil([&] { return form().Text4->Text() == u"alpha \r\nsecond"; }))
        << TextOf(form().Text4).toStdString();
    EXPECT_FALSE(form().Timer1.isActive());

    // Within the box: the text leaves its place for the drop point.
    form().Text4->SetSelection(0, 5);
    const QRect lastLine = form().Text4->PositionRect(form().Text4->Text().size());
    DragWithAnotherHand(results->mapToGlobal(form().Text4->PositionRect(2).center()),
                        results->mapToGlobal(lastLine.center() + QPoint(20, 0)), results);
    EXPECT_TRUE(WaitUntil([&] { return form().Text4->Text() == u" \r\nsecondalpha"; }))
        << TextOf(form().Text4).toStdString();
    // A drag along a row is also a smear; the next press ends its polling.
    ClickAndWaitUntilSeen(PhraseLinePoint(300));
}

} // namespace
