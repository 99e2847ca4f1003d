// Edits by the user on real boxes against the same edit on a plain string:
// a bank holding CR LF, lone LF, lone CR, a line separator, a no-break space
// and a surrogate pair; every edit changes exactly the units it names, in
// the multi-line and in the single-line box alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "search_window/qt/multi_line_text_box.h"
#include "search_window/qt/single_line_text_box.h"

namespace {

const std::u16string kBank = u"q1\ta1\r\nlone\nlf\r\nlone\rcr\r\nls\u2028nb\u00A0sp\r\n\U0001F600end";

std::size_t At(std::u16string_view piece)
{
    return kBank.find(piece);
}

void Place(TextView& box, std::size_t position)
{
    box.SetSelection(position, position);
}

void Key(TextView& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&box, key, modifiers);
}

void Offer(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void InputMethod(TextView& box, const QString& preedit, const QString& commit)
{
    QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1, {}}});
    event.setCommitString(commit);
    QApplication::sendEvent(&box, &event);
}

struct EditCase {
    const char* name;
    std::function<void(TextView&)> edit;
    std::function<void(std::u16string&)> reference;
    bool multiLineOnly = false;
};

const std::size_t kMiddle = At(u"\nlf");          // in a line, before a lone LF
const std::size_t kSecondLine = At(u"lone\n");    // just after the first CR LF
const std::size_t kFirstLineEnd = At(u"\r\nlone\n");
const std::size_t kCopied = At(u"lone\rcr");      // runs across a CR LF
const std::size_t kCopiedLength = std::u16string_view(u"lone\rcr\r\nls\u2028nb\u00A0sp").size();

const EditCase kEdits[] = {
    {"type at the start",
     [](TextView& b) { Place(b, 0), QTest::keyClicks(&b, "x"); },
     [](std::u16string& t) { t.insert(0, u"x"); }},
    {"type in the middle of a line",
     [](TextView& b) { Place(b, kMiddle), QTest::keyClicks(&b, "ab"); },
     [](std::u16string& t) { t.insert(kMiddle, u"ab"); }},
    {"type at the end",
     [](TextView& b) { Key(b, Qt::Key_End, Qt::ControlModifier), QTest::keyClicks(&b, "z"); },
     [](std::u16string& t) { t += u"z"; }},
    {"Backspace at a line start takes the CR LF",
     [](TextView& b) { Place(b, kSecondLine), Key(b, Qt::Key_Backspace); },
     [](std::u16string& t) { t.erase(kSecondLine - 2, 2); }},
    {"Delete at a line end takes the CR LF",
     [](TextView& b) { Place(b, kFirstLineEnd), Key(b, Qt::Key_Delete); },
     [](std::u16string& t) { t.erase(kFirstLineEnd, 2); }},
    {"Backspace after a lone LF takes the mark alone",
     [](TextView& b) { Place(b, kMiddle + 1), Key(b, Qt::Key_Backspace); },
     [](std::u16string& t) { t.erase(kMiddle, 1); }},
    {"Delete before a lone CR takes the mark alone",
     [](TextView& b) { Place(b, At(u"\rcr")), Key(b, Qt::Key_Delete); },
     [](std::u16string& t) { t.erase(At(u"\rcr"), 1); }},
    {"Delete before a line separator takes it alone",
     [](TextView& b) { Place(b, At(u"\u2028")), Key(b, Qt::Key_Delete); },
     [](std::u16string& t) { t.erase(At(u"\u2028"), 1); }},
    {"Backspace after a surrogate pair takes the pair",
     [](TextView& b) { Place(b, At(u"end")), Key(b, Qt::Key_Backspace); },
     [](std::u16string& t) { t.erase(At(u"end") - 2, 2); }},
    {"paste text with LF line breaks",
     [](TextView& b) { Offer("p\nq\n"), Place(b, kMiddle), Key(b, Qt::Key_V, Qt::ControlModifier); },
     [](std::u16string& t) { t.insert(kMiddle, u"p\r\nq\r\n"); }},
    {"paste text with CR LF line breaks",
     [](TextView& b) { Offer("p\r\nq"), Place(b, kMiddle), Key(b, Qt::Key_V, Qt::ControlModifier); },
     [](std::u16string& t) { t.insert(kMiddle, u"p\r\nq"); }},
    {"copy and paste within the box are exact",
     [](TextView& b) {
         b.SetSelection(kCopied, kCopied + kCopiedLength);
         Key(b, Qt::Key_C, Qt::ControlModifier);
         Key(b, Qt::Key_End, Qt::ControlModifier);
         Key(b, Qt::Key_V, Qt::ControlModifier);
     },
     [](std::u16string& t) { t += kBank.substr(kCopied, kCopiedLength); }},
    {"cut, then paste at the start",
     [](TextView& b) {
         b.SetSelection(kCopied + kCopiedLength, kCopied);
         Key(b, Qt::Key_X, Qt::ControlModifier);
         Key(b, Qt::Key_Home, Qt::ControlModifier);
         Key(b, Qt::Key_V, Qt::ControlModifier);
     },
     [](std::u16string& t) {
         const std::u16string cut = t.substr(kCopied, kCopiedLength);
         t.erase(kCopied, kCopiedLength);
         t.insert(0, cut);
     }},
    {"undo typing",
     [](TextView& b) { Place(b, kMiddle), QTest::keyClicks(&b, "abc"), Key(b, Qt::Key_Z, Qt::ControlModifier); },
     [](std::u16string&) {}},
    {"redo typing",
     [](TextView& b) {
         Place(b, kMiddle), QTest::keyClicks(&b, "abc");
         Key(b, Qt::Key_Z, Qt::ControlModifier);
         Key(b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
     },
     [](std::u16string& t) { t.insert(kMiddle, u"abc"); }},
    {"Ctrl+Y redoes",
     [](TextView& b) {
         Place(b, kMiddle), QTest::keyClicks(&b, "abc");
         Key(b, Qt::Key_Z, Qt::ControlModifier);
         Key(b, Qt::Key_Y, Qt::ControlModifier);
     },
     [](std::u16string& t) { t.insert(kMiddle, u"abc"); }},
    {"undo a deletion across a CR LF",
     [](TextView& b) { Place(b, kSecondLine), Key(b, Qt::Key_Backspace), Key(b, Qt::Key_Z, Qt::ControlModifier); },
     [](std::u16string&) {}},
    {"undo a paste over a selection",
     [](TextView& b) {
         Offer("new\nlines");
         b.SetSelection(kCopied, kCopied + kCopiedLength);
         Key(b, Qt::Key_V, Qt::ControlModifier);
         Key(b, Qt::Key_Z, Qt::ControlModifier);
     },
     [](std::u16string&) {}},
    {"select all and type",
     [](TextView& b) { Key(b, Qt::Key_A, Qt::ControlModifier), QTest::keyClicks(&b, "k"); },
     [](std::u16string& t) { t = u"k"; }},
    {"select all, type, undo and redo",
     [](TextView& b) {
         Key(b, Qt::Key_A, Qt::ControlModifier), QTest::keyClicks(&b, "k");
         Key(b, Qt::Key_Z, Qt::ControlModifier);
         Key(b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         Key(b, Qt::Key_Z, Qt::ControlModifier);
     },
     [](std::u16string&) {}},
    {"an input method commit replaces the selection",
     [](TextView& b) {
         b.SetSelection(0, 2);
         InputMethod(b, "zhong", "");
         InputMethod(b, "", "中");
     },
     [](std::u16string& t) { t.replace(0, 2, u"中"); }},
    {"an input method's pre-edit is not yet text",
     [](TextView& b) { Place(b, kMiddle), InputMethod(b, "zhongwen", ""); },
     [](std::u16string&) {}},
    {"Enter types CR LF",
     [](TextView& b) { Place(b, kMiddle), Key(b, Qt::Key_Return); },
     [](std::u16string& t) { t.insert(kMiddle, u"\r\n"); }, true},
};

enum class BoxKind { MultiLine, SingleLine };

void PrintTo(const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

// Every case for the multi-line box; all but its own for the single-line one.
std::vector<std::tuple<EditCase, BoxKind>> BoxCases()
{
    std::vector<std::tuple<EditCase, BoxKind>> cases;
    for (const EditCase& c : kEdits) {
        cases.emplace_back(c, BoxKind::MultiLine);
        if (!c.multiLineOnly)
            cases.emplace_back(c, BoxKind::SingleLine);
    }
    return cases;
}

class BoxEdits : public testing::TestWithParam<std::tuple<EditCase, BoxKind>> {
protected:
    std::unique_ptr<TextView> NewBox() const
    {
        std::unique_ptr<TextView> box;
        if (std::get<BoxKind>(GetParam()) == BoxKind::MultiLine)
            box = std::make_unique<MultiLineTextBox>();
        else
            box = std::make_unique<SingleLineTextBox>();
        box->resize(300, 120);
        return box;
    }
};

TEST_P(BoxEdits, ChangeExactlyWhatTheUserChanged)
{
    const EditCase& c = std::get<EditCase>(GetParam());
    const std::unique_ptr<TextView> box = NewBox();
    box->SetText(kBank);
    const quint64 changesBefore = box->ChangeCount();
    c.edit(*box);
    std::u16string expected = kBank;
    c.reference(expected);
    EXPECT_EQ(box->Text(), expected);
    if (box->Text() != kBank)
        EXPECT_GT(box->ChangeCount(), changesBefore);
}

// Delete at the end and Backspace at the start change nothing, and leave
// no step to undo.
TEST(TextBoxEdits, KeysThatDeleteNothingChangeNothing)
{
    MultiLineTextBox box;
    box.SetText(kBank);
    const quint64 changes = box.ChangeCount();
    Key(box, Qt::Key_End, Qt::ControlModifier);
    Key(box, Qt::Key_Delete);
    Key(box, Qt::Key_Home, Qt::ControlModifier);
    Key(box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), kBank);
    EXPECT_EQ(box.ChangeCount(), changes);
    box.Undo();  // the text set
    EXPECT_EQ(box.Text(), u"");
    EXPECT_FALSE(box.CanUndo());
}

std::string CaseName(const testing::TestParamInfo<BoxEdits::ParamType>& info)
{
    std::string name = std::get<EditCase>(info.param).name;
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + (std::get<BoxKind>(info.param) == BoxKind::MultiLine ? "_multi_line" : "_single_line");
}

INSTANTIATE_TEST_SUITE_P(Table, BoxEdits, testing::ValuesIn(BoxCases()), CaseName);

TEST(SingleLineTextBox, EnterTypesNothing)
{
    SingleLineTextBox box;
    box.SetText(kBank);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.Text(), kBank);
}

} // namespace
