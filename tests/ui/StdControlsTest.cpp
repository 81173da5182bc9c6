// Check boxes, combo boxes, memos, group boxes, static text and check list
// boxes, and the edit box as a person meets it: the mouse, the clipboard and
// undo.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/Script.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Every character 6 pixels wide, lines 13 high, as a display would measure.
class StdControls : public vcl::testing::UiTest {
protected:
  // Counts characters rather than bytes, so a two-byte UTF-8 character is still 6 pixels wide.
  // Clearing the clipboard here means each test starts with nothing to paste.
  void SetUp() override {
    UiTest::SetUp();
    SetTextExtentFunction([](const TFont&, std::string_view text) {
      return TSize{6 * static_cast<int>(SplitCharactersCount(text)), 13};
    });
    Clipboard().Clear();
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 400, 300);
  }
  // The form goes first, while the measuring function it was laid out with is still installed. The
  // clipboard is cleared again so copied text never reaches the next test.
  void TearDown() override {
    form.reset();
    SetTextExtentFunction(nullptr);
    Clipboard().Clear();
    UiTest::TearDown();
  }

  // Skips UTF-8 continuation bytes (10xxxxxx) and counts every other byte, giving code points. For
  // example, "é" is the bytes C3 A9; A9 & C0 is 0x80, so only C3 counts and the result is 1.
  static std::size_t SplitCharactersCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }

  // The form is passed both as owner and as parent, so the control shows on the form. The test
  // keeps only the raw pointer.
  template <class C>
  C* Add(int left, int top) {
    auto* c = new C(form.get());
    c->SetParent(form.get());
    c->SetLeft(left);
    c->SetTop(top);
    return c;
  }

  // With nullptr the focus stays wherever showing the form puts it. Tests that pass a control get
  // the keyboard-focus behaviour, such as select-all in an edit.
  void Show(TWinControl* focus) {
    form->Show();
    if (focus) focus->SetFocus();
  }

  // Where in the form a point of a control's client area is.
  static TPoint At(TControl* c, int x, int y) {
    // Input().ClickAt and its relatives take form coordinates. Adding the control's client origin
    // lets the tests give positions inside the control.
    TPoint o = c->ClientOriginInForm();
    return {o.X + x, o.Y + y};
  }

  // Each key or text is processed straight away, so the next EXPECT sees its effect.
  void Key(TKeyCode key, TShiftState shift = {}) {
    Application->Input().PressKey(key, shift);
    Application->ProcessMessages();
  }
  void Type(const std::string& text) {
    Application->Input().TypeText(text);
    Application->ProcessMessages();
  }

  std::unique_ptr<TForm> form;
};

// ---- the edit box ------------------------------------------------------------------

TEST_F(StdControls, EditPlacesTheCaretWhereClickedAndSelectsByDraggingAndDoubleClicking) {
  auto* edit = Add<TEdit>(10, 10);
  edit->SetText("hello big world");
  Show(nullptr);
  // Text starts a pixel into the client area; characters are 6 pixels wide.
  Application->Input().ClickAt(form.get(), At(edit, 1 + 6 * 4 + 2, 5));
  Application->ProcessMessages();
  EXPECT_TRUE(edit->Focused());
  // Pixel 27: 'o' is character 4 and spans pixels 25 to 30, so 27 lies 2 pixels into it.
  EXPECT_EQ(edit->CaretPos(), 4) << "nearer the left edge of 'o'";
  EXPECT_EQ(edit->SelLength(), 0) << "a click focuses without selecting all";

  // Pixel 29 lies 4 pixels into 'o', past its middle, so the caret goes after it.
  Application->Input().ClickAt(form.get(), At(edit, 1 + 6 * 4 + 4, 5));
  Application->ProcessMessages();
  EXPECT_EQ(edit->CaretPos(), 5) << "nearer the right edge of 'o'";

  // The press lands before character 6 ('b' at pixel 37). The drag ends before character 9 (the
  // space at pixel 55), which selects positions 6 to 9.
  Application->Input().MouseDown(form.get(), At(edit, 1 + 6 * 6, 5));
  Application->Input().MouseMove(form.get(), At(edit, 1 + 6 * 9, 5));
  Application->Input().MouseMove(form.get(), At(edit, 300, 5));  // past the box: still the edit's
  Application->Input().MouseUp(form.get(), At(edit, 1 + 6 * 9, 5));
  Application->Input().ClickAt(form.get(), At(edit, 1 + 6 * 9, 5));  // the click a release makes
  Application->ProcessMessages();
  EXPECT_EQ(edit->SelText(), "big");
  EXPECT_EQ(edit->CaretPos(), 9);

  // Pixel 73 is inside character 12, the 'r' of "world" (positions 10 to 14). The double click
  // widens the selection to that word.
  Application->Input().ClickAt(form.get(), At(edit, 1 + 6 * 12, 5));
  Application->Input().DoubleClickAt(form.get(), At(edit, 1 + 6 * 12, 5));
  Application->ProcessMessages();
  EXPECT_EQ(edit->SelText(), "world");

  // The selection was "world" (10 to 15). Shift+press at position 0 keeps 10 as the anchor, so 0
  // to 10 is selected.
  Application->Input().MouseDown(form.get(), At(edit, 1, 5), mbLeft, {ssShift});
  Application->Input().MouseUp(form.get(), At(edit, 1, 5));
  Application->ProcessMessages();
  EXPECT_EQ(edit->SelText(), "hello big ") << "Shift extends from the anchor";
}

// A line longer than the box scrolls sideways so that the caret shows, and
// clicks find the characters where they are shown.
TEST_F(StdControls, EditScrollsSidewaysToKeepTheCaretInView) {
  auto* edit = Add<TEdit>(10, 10);
  edit->SetWidth(64);  // 60 pixels inside the border; 57 for text before the caret's column
  edit->SetText("abcdefghijklmnopqrst");  // 120 pixels
  Show(edit);  // the focus selects all, the caret at the end
  // 57 pixels of text fit before the caret's column. The 120-pixel text therefore scrolls by 120 -
  // 57 = 63.
  const int room = edit->ClientWidth() - 3;
  EXPECT_EQ(edit->ScrollX(), 120 - room) << "the end of the text at the right edge";
  ASSERT_EQ(room, 57);
  Application->Input().ClickAt(form.get(), At(edit, 5, 5));  // pixel 4 + 63 of the text: 'l'
  Application->ProcessMessages();
  EXPECT_EQ(edit->CaretPos(), 11) << "the character shown there, not the first";

  // Home returns the caret to 0 and the view to the left edge.
  Key(VK_HOME);
  EXPECT_EQ(edit->ScrollX(), 0);
  // After ten characters the caret is at pixel 60, past the 57 that fit, so the line must have
  // scrolled.
  Type("0123456789");  // typed at the start: the caret walks right until the line scrolls
  EXPECT_LE(6 * edit->CaretPos() - edit->ScrollX(), room);
  EXPECT_GT(edit->ScrollX(), 0);
  // Ctrl+Left moves by a word. The Home after it must bring the view back to 0 wherever the caret
  // ended.
  Key(VK_LEFT, {ssCtrl});
  Key(VK_HOME);
  EXPECT_EQ(edit->ScrollX(), 0);
  edit->SetText("short");
  EXPECT_EQ(edit->ScrollX(), 0) << "text set in code starts unscrolled";
}

TEST_F(StdControls, EditCutsCopiesPastesAndSelectsAllFromTheKeyboard) {
  auto* edit = Add<TEdit>(10, 10);
  auto* other = Add<TEdit>(10, 40);
  edit->SetText("alpha beta");
  Show(edit);
  EXPECT_EQ(edit->SelText(), "alpha beta") << "the focus by keyboard selects all";
  // Home followed by Shift+End selects the whole line from the keyboard alone.
  Key(VK_HOME);
  Key(VK_END, {ssShift});
  Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard().AsText(), "alpha beta");

  struct Case {
    const char* name;
    TKeyCode key;
    TShiftState shift;
    const char* text;
    const char* clipboard;
  };
  // Every case starts from "alpha beta" with "alpha" (positions 0 to 5) selected and an empty
  // clipboard. Cuts leave " beta", and copies leave the text as it was.
  const Case cases[] = {
      {"Ctrl+X cuts", 'X', {ssCtrl}, " beta", "alpha"},
      {"Shift+Delete cuts", VK_DELETE, {ssShift}, " beta", "alpha"},
      {"Ctrl+Insert copies", VK_INSERT, {ssCtrl}, "alpha beta", "alpha"},
      {"Ctrl+C copies", 'C', {ssCtrl}, "alpha beta", "alpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText("alpha beta");
    Clipboard().Clear();
    edit->SetSelStart(0);
    edit->SetSelLength(5);
    Key(c.key, c.shift);
    EXPECT_EQ(edit->Text(), c.text);
    EXPECT_EQ(Clipboard().AsText(), c.clipboard);
  }

  // The clipboard still holds "alpha" from the last case. Ctrl+V and Shift+Insert each paste it at
  // the caret.
  other->SetFocus();
  Key('V', {ssCtrl});
  Key(VK_INSERT, {ssShift});
  EXPECT_EQ(other->Text(), "alphaalpha");
  Key('A', {ssCtrl});
  EXPECT_EQ(other->SelLength(), 10);

  // VK_END collapses the selection, so the paste appends rather than replacing. The text has 10
  // characters, so only 2 of "xyzw" fit under a MaxLength of 12.
  other->SetMaxLength(12);
  Clipboard().SetAsText("xyzw");
  Key(VK_END);
  Key('V', {ssCtrl});
  EXPECT_EQ(other->Text(), "alphaalphaxy") << "a paste is cut to MaxLength";

  // Ctrl+A still selects in a read-only edit. The failed cut leaves the clipboard holding "xyzw",
  // which the Ctrl+C below then replaces.
  other->SetReadOnly(true);
  Key('A', {ssCtrl});
  Key('X', {ssCtrl});
  Key('V', {ssCtrl});
  EXPECT_EQ(other->Text(), "alphaalphaxy") << "read-only text is neither cut nor pasted into";
  EXPECT_EQ(Clipboard().AsText(), "xyzw");
  Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard().AsText(), "alphaalphaxy") << "but copied";
}

TEST_F(StdControls, CtrlZUndoesTheLastEditAndThenTheUndoing) {
  auto* edit = Add<TEdit>(10, 10);
  edit->SetText("one");
  Show(edit);
  int changes = 0;
  // Counts OnChange calls through a pointer to the test's local int.
  struct Counter {
    int* n;
    void Changed(TObject*) { ++*n; }
  } counter{&changes};
  edit->SetOnChange(TNotifyEvent(&counter, &Counter::Changed));
  Key(VK_END);
  Type(" two");
  EXPECT_EQ(edit->Text(), "one two");
  // The four typed characters " two" undo as one step, and the caret returns to the end of "one".
  Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "one") << "a run of typing is one step";
  EXPECT_EQ(edit->CaretPos(), 3);
  Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "one two") << "undoing the undo puts it back";

  edit->SelectAll();
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), "");
  Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "one two");
  EXPECT_EQ(edit->SelText(), "one two") << "the selection comes back with the text";
  // 8 is four typed characters, plus one each for the undo, the redo, the delete and the last
  // undo.
  EXPECT_EQ(changes, 8) << "four typed, undone, redone, deleted, undone";

  // Text set from code empties the undo history, so the Ctrl+Z after it leaves the text alone.
  edit->SetText("set in code");
  EXPECT_FALSE(edit->CanUndo());
  Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "set in code");
}

// ---- check boxes ---------------------------------------------------------------------

TEST_F(StdControls, CheckBoxCyclesItsStatesByClickSpaceAndAccelerator) {
  auto* check = Add<TCheckBox>(10, 10);
  // The '&' makes G the accelerator, which is reached below by Alt+G.
  check->SetCaption("&Grayed too");
  int clicks = 0;
  struct Counter {
    int* n;
    void Clicked(TObject*) { ++*n; }
  } counter{&clicks};
  check->SetOnClick(TNotifyEvent(&counter, &Counter::Clicked));
  Show(nullptr);
  // A mouse click both checks the box and focuses it.
  Application->Input().Click(check);
  Application->ProcessMessages();
  EXPECT_EQ(check->State(), cbChecked);
  EXPECT_TRUE(check->Focused());
  Key(VK_SPACE);
  EXPECT_EQ(check->State(), cbUnchecked);
  check->SetAllowGrayed(true);
  // With AllowGrayed the order is unchecked, then grayed, then checked, then unchecked again. The
  // box starts unchecked after the Space.
  const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked};
  for (TCheckBoxState expected : cycle) {
    Key('G', {ssAlt});
    EXPECT_EQ(check->State(), expected);
  }
  // The click, the Space and the three Alt+G presses make 5.
  EXPECT_EQ(clicks, 5);
  // The box was unchecked, so setting it checked is a change.
  check->SetChecked(true);
  EXPECT_EQ(clicks, 6) << "a change in code runs OnClick too";
  check->SetChecked(true);
  EXPECT_EQ(clicks, 6) << "no change, no click";
}

// ---- combo boxes ---------------------------------------------------------------------

class ComboBoxes : public StdControls {
protected:
  // Every combo test starts with the five fruits in this order. `other` is a second control for
  // the focus to move to. The handlers append words to `events`, so a test compares the order in
  // which they ran.
  void SetUp() override {
    StdControls::SetUp();
    combo = Add<TComboBox>(10, 10);
    for (const char* fruit : {"Apple", "Apricot", "Banana", "Blueberry", "Cherry"}) combo->Items()->Add(fruit);
    combo->SetOnChange(TNotifyEvent(this, &ComboBoxes::Changed));
    combo->SetOnSelect(TNotifyEvent(this, &ComboBoxes::Selected));
    other = Add<TEdit>(10, 200);
  }
  void Changed(TObject*) { events += "change "; }
  void Selected(TObject*) { events += "select "; }

  TComboBox* combo = nullptr;
  TEdit* other = nullptr;
  std::string events;
};

TEST_F(ComboBoxes, DropDownListTypingPicksByFirstLetters) {
  combo->SetStyle(csDropDownList);
  Show(combo);
  struct Step {
    const char* typed;
    const char* text;
  };
  // A letter that extends the typed prefix narrows the choice ("bl" gives Blueberry). One that
  // matches nothing starts over ("c" gives Cherry). The same letter again moves to the next item
  // with that letter and wraps (Apple, Apricot, Apple). A letter no item starts with changes
  // nothing.
  const Step steps[] = {{"b", "Banana"}, {"l", "Blueberry"}, {"c", "Cherry"}, {"a", "Apple"},
                        {"a", "Apricot"}, {"a", "Apple"},    {"x", "Apple"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.typed);
    Type(s.typed);
    EXPECT_EQ(combo->Text(), s.text);
  }
  // From Apple at 0, Down gives index 1, End gives the last item, and Up steps back one.
  Key(VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 1);
  Key(VK_END);
  EXPECT_EQ(combo->Text(), "Cherry");
  Key(VK_UP);
  EXPECT_EQ(combo->Text(), "Blueberry");
  // A choice by the user runs OnChange and then OnSelect.
  EXPECT_EQ(events.substr(0, 14), "change select ");
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Text(), "Apple");
  events.clear();
  combo->SetItemIndex(2);
  EXPECT_EQ(events, "") << "code that sets the item runs no event";
}

TEST_F(ComboBoxes, DropDownOpensByKeysAndMouseAndClosesOnAChoiceOrAPressElsewhere) {
  Show(combo);
  // Alt+Down opens the list.
  Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(combo->DroppedDown());
  TComboBoxDropDown* drop = combo->DropDown();
  // The combo's parent is the form, so its Top and Height are in the same coordinates as the list.
  EXPECT_EQ(drop->ListRect().Top, combo->Top() + combo->Height()) << "below the box";
  // Five rows of 16 pixels plus 2 make 82.
  EXPECT_EQ(drop->ListRect().Height(), 5 * 16 + 2);
  // Starting from no item, the first Down reaches Apple and the second Apricot. The text follows
  // the highlight while the list is open.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(combo->Text(), "Apricot");
  Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  // VK_F1 + 3 is F4, which also opens the list.
  Key(VK_F1 + 3);
  EXPECT_TRUE(combo->DroppedDown());
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());

  // The button drops the list; a click on an item chooses it.
  Application->Input().ClickAt(form.get(), At(combo, combo->ClientWidth() - 5, 8));
  Application->ProcessMessages();
  ASSERT_TRUE(combo->DroppedDown());
  // ItemRect is used unchanged as a form position, and index 3 is Blueberry.
  TRect item = combo->DropDown()->ItemRect(3);
  Application->Input().MouseMove(form.get(), {item.Left + 5, item.Top + 3});
  Application->ProcessMessages();
  EXPECT_EQ(combo->DropDown()->HotIndex(), 3) << "the item under the mouse is highlighted";
  Application->Input().ClickAt(form.get(), {item.Left + 5, item.Top + 3});
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), "Blueberry");
  EXPECT_EQ(combo->ItemIndex(), 3);

  // A press elsewhere on the form closes the list and does nothing else.
  combo->SetDroppedDown(true);
  Application->Input().ClickAt(form.get(), At(other, 5, 5));
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(combo->Focused());
  combo->SetDroppedDown(true);
  other->SetFocus();
  EXPECT_FALSE(combo->DroppedDown()) << "the focus leaving closes it";
}

TEST_F(ComboBoxes, DropDownFlipsAboveWhenTheFormHasNoRoomBelow) {
  // The list needs 82 pixels and only 30 remain below the combo's top, so it opens upward. Its
  // bottom meets the combo's top.
  combo->SetTop(form->ClientHeight() - 30);
  Show(combo);
  combo->SetDroppedDown(true);
  EXPECT_EQ(combo->DropDown()->ListRect().Bottom, combo->Top());
  // The form goes with the list still down: both go cleanly.
}

TEST_F(ComboBoxes, EditableComboCompletesTypingFromTheItemsAndSharesTheClipboard) {
  Show(combo);
  // "b" completes to Banana. The completed part stays selected, so the next letter replaces it.
  Type("b");
  EXPECT_EQ(combo->Text(), "Banana");
  EXPECT_EQ(combo->SelText(), "anana");
  Type("l");
  EXPECT_EQ(combo->Text(), "Blueberry");
  EXPECT_EQ(combo->ItemIndex(), 3);
  // Delete removes the selected completion "ueberry" and leaves typed text that matches no item
  // exactly.
  Key(VK_DELETE);
  EXPECT_EQ(combo->Text(), "Bl");
  EXPECT_EQ(combo->ItemIndex(), -1) << "free text names no item";
  Key('A', {ssCtrl});
  Key('X', {ssCtrl});
  EXPECT_EQ(Clipboard().AsText(), "Bl");
  other->SetFocus();
  Key('V', {ssCtrl});
  EXPECT_EQ(other->Text(), "Bl");
}

// Gives the resource's TComboForm a class with the reflection macros and an empty published list.
// Its controls come only from the resource text.
class TComboForm : public TForm {
  VCL_CLASS(TComboForm, TForm)

public:
  using TForm::TForm;
};

VCL_PUBLISHED(TComboForm) {}

TEST_F(ComboBoxes, ReadsItsItemIndexBeforeItsItemsAndShowsInScripts) {
  // ItemIndex comes before Items.Strings in the text, yet the first dump shows Plum chosen. The
  // index is kept until the items arrive. The grayed Agree becomes checked on its click and takes
  // the focus.
  vcl::testing::TTestFormResource resource(R"(object ComboForm: TComboForm
  Caption = 'Combo'
  object Fruit: TComboBox
    Style = csDropDownList
    ItemIndex = 1
    TabOrder = 0
    Items.Strings = (
      'Pear'
      'Plum')
  end
  object Agree: TCheckBox
    Caption = 'Agree'
    State = cbGrayed
    AllowGrayed = True
    TabOrder = 1
  end
end
)");
  std::ostringstream transcript;
  Application->SetDisplay(std::make_unique<TScriptDisplay>(
      std::make_unique<std::istringstream>("dump\nselect Fruit Pear\nclick Agree\ndump\n"), transcript));
  Application->CreateForm<TComboForm>();
  Application->Run();
  EXPECT_EQ(transcript.str(), R"(> dump
ComboForm "Combo"
  TComboBox Fruit "Plum" focused item=1
    item "Pear"
    item "Plum" selected
  TCheckBox Agree "Agree" grayed
> select Fruit Pear
> click Agree
> dump
ComboForm "Combo"
  TComboBox Fruit "Pear" item=0
    item "Pear" selected
    item "Plum"
  TCheckBox Agree "Agree" focused checked
)");
}

TEST_F(ComboBoxes, SortedKeepsItemsInOrder) {
  // The fixture's fruits are cleared first, so only the three added after Sorted is set count.
  // Apple < fig < pear holds whether or not case is compared.
  combo->Items()->Clear();
  combo->SetSorted(true);
  for (const char* s : {"pear", "Apple", "fig"}) combo->Items()->Add(s);
  ASSERT_EQ(combo->Items()->Count(), 3);
  EXPECT_EQ(combo->Items()->Strings(0), "Apple");
  EXPECT_EQ(combo->Items()->Strings(2), "pear");
}

// ---- memos ---------------------------------------------------------------------------

TEST_F(StdControls, MemoMovesByLinesAndKeepsLinesAndTextOne) {
  auto* memo = Add<TMemo>(10, 10);
  // The edit gives Tab somewhere to take the focus.
  Add<TEdit>(10, 200);
  memo->SetWordWrap(false);
  memo->Lines()->Add("first line");
  memo->Lines()->Add("two");
  memo->Lines()->Add("third line");
  EXPECT_EQ(memo->Text(), "first line\ntwo\nthird line");
  Show(memo);
  Key(VK_HOME, {ssCtrl});
  Key(VK_END);
  // "first line" is 10 characters and the text of "two" starts at 11.
  EXPECT_EQ(memo->CaretPos(), 10);
  Key(VK_DOWN);
  // Line "two" spans positions 11 to 14. Column 10 lies past its end, so the caret stops at 14.
  EXPECT_EQ(memo->CaretPos(), 14) << "past a short line's end: its end";
  Key(VK_DOWN);
  // At 14 the caret was at pixel 18, which is column 3. The third line starts at 15, so the caret
  // lands at 15 + 3 = 18.
  EXPECT_EQ(memo->CaretPos(), 18) << "the column of the pixel the caret was at";
  // Shift+Up goes back to 14 and selects positions 14 to 18: the line break and "thi".
  Key(VK_UP, {ssShift});
  EXPECT_EQ(memo->SelText(), "\nthi");
  // End and Return after "two" open a new line, which becomes line index 2.
  Key(VK_END);
  Key(VK_RETURN);
  Type("new");
  ASSERT_EQ(memo->Lines()->Count(), 4);
  EXPECT_EQ(memo->Lines()->Strings(2), "new");
  Key(VK_TAB);
  EXPECT_FALSE(memo->Focused()) << "Tab is the dialog's unless WantTabs";
  memo->SetFocus();
  memo->SetWantTabs(true);
  // Tab now types a tab. Return no longer breaks the line, so the count stays at 4.
  memo->SetWantReturns(false);
  Key(VK_TAB);
  Key(VK_RETURN);
  EXPECT_TRUE(memo->Focused());
  EXPECT_NE(memo->Text().find('\t'), std::string::npos);
  EXPECT_EQ(memo->Lines()->Count(), 4) << "Enter is the dialog's without WantReturns";
}

TEST_F(StdControls, MemoWrapsWordsScrollsToTheCaretAndPlacesItWhereClicked) {
  auto* memo = Add<TMemo>(10, 10);
  // The client area is ten 6-pixel characters wide and three 13-pixel rows high.
  memo->SetBounds(10, 10, 4 + 2 + 6 * 10, 4 + 1 + 13 * 3);  // ten characters, three rows
  memo->SetText("one two three four five six seven");
  std::vector<TMemo::TRow> rows = memo->Rows();
  // "three" does not fit after "one two ", so it starts row 1. The rows are "one two ", "three
  // four ", "five six " and "seven". The trailing spaces are kept in each row's range.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(memo->Text().substr(rows[0].Start, rows[0].End - rows[0].Start), "one two ");
  EXPECT_EQ(memo->Text().substr(rows[1].Start, rows[1].End - rows[1].Start), "three four ");
  Show(memo);
  Key(VK_END, {ssCtrl});
  EXPECT_EQ(memo->CaretRow(), 3);
  EXPECT_EQ(memo->TopLine(), 1) << "scrolled to show the caret's row";
  // The view is scrolled to TopLine 1, so the second visible row is row 2. x = 13 is at column 2.
  Application->Input().ClickAt(form.get(), At(memo, 1 + 6 * 2, 1 + 13 + 5));
  Application->ProcessMessages();
  EXPECT_EQ(memo->CaretPos(), static_cast<int>(rows[2].Start) + 2);
}

// ---- group boxes, static text and check list boxes -----------------------------------

TEST_F(StdControls, GroupBoxAlignsInsideItsFrameAndItsAcceleratorReachesTheFirstControl) {
  auto* group = Add<TGroupBox>(10, 10);
  group->SetCaption("&Options");
  // Created with the form as owner but parented on the group box, so alTop aligns it inside the
  // group's frame.
  auto* first = new TCheckBox(form.get());
  first->SetParent(group);
  first->SetAlign(alTop);
  auto* text = Add<TStaticText>(10, 150);
  auto* edit = Add<TEdit>(100, 150);
  text->SetCaption("&Name");
  text->SetFocusControl(edit);
  Show(nullptr);
  // The frame leaves 13 pixels for the caption line plus 2 at the top and 2 on each side.
  EXPECT_EQ(first->Top(), 13 + 2);
  EXPECT_EQ(first->Left(), 2);
  EXPECT_EQ(first->Width(), group->Width() - 4);
  // The group's accelerator focuses the first control inside it.
  Key('O', {ssAlt});
  EXPECT_TRUE(first->Focused());
  // "&Name" shows 4 characters; the '&' takes no width.
  EXPECT_EQ(text->Width(), 4 * 6) << "auto-sized to its text";
  Key('N', {ssAlt});
  EXPECT_TRUE(edit->Focused());
}

TEST_F(StdControls, CheckListBoxMarksStayWithTheirItemsWhateverHappensToTheList) {
  auto* list = Add<TCheckListBox>(10, 10);
  list->SetAllowGrayed(true);
  for (const char* s : {"red", "green", "blue", "cyan"}) list->Items()->Add(s);
  list->SetChecked(1, true);
  list->SetState(3, cbGrayed);
  // Lists the items in order, marking each checked item with "+" and each grayed item with "~".
  auto marks = [&] {
    std::string shown;
    for (int i = 0; i < list->Items()->Count(); ++i)
      shown += (i ? " " : "") + list->Items()->Strings(i) + (list->Checked(i) ? "+" : list->State(i) == cbGrayed ? "~" : "");
    return shown;
  };
  struct TCase {
    const char* Name;
    std::function<void(TStringList&)> Change;
    const char* Marks;
  };
  // The cases run one after another on the same list, so each expectation starts from the marks
  // the case before left. Marks follow the item itself: a text put anew keeps its mark, and a new
  // "lime" with equal text does not take the mark.
  const std::vector<TCase> cases = {
      {"insert above", [](TStringList& l) { l.Insert(0, "black"); }, "black red green+ blue cyan~"},
      {"delete above", [](TStringList& l) { l.Delete(1); }, "black green+ blue cyan~"},
      {"sort", [](TStringList& l) { l.Sort(); }, "black blue cyan~ green+"},
      {"move", [](TStringList& l) { l.Move(3, 0); }, "green+ black blue cyan~"},
      {"exchange", [](TStringList& l) { l.Exchange(0, 3); }, "cyan~ black blue green+"},
      {"a text put anew", [](TStringList& l) { l.Put(3, "lime"); }, "cyan~ black blue lime+"},
      {"several at once", [](TStringList& l) {
         l.BeginUpdate();
         l.Delete(1);
         l.Add("white");
         l.Sort();
         l.EndUpdate();
       }, "blue cyan~ lime+ white"},
      {"an equal text inserted before", [](TStringList& l) { l.Insert(0, "lime"); }, "lime blue cyan~ lime+ white"},
      {"cleared and filled", [](TStringList& l) {
         l.Clear();
         l.Add("cyan");
       }, "cyan"},
  };
  for (const TCase& c : cases) {
    c.Change(*list->Items());
    EXPECT_EQ(marks(), c.Marks) << c.Name;
  }
}

TEST_F(StdControls, CheckListBoxTogglesByClickOnTheMarkAndBySpace) {
  auto* list = Add<TCheckListBox>(10, 10);
  for (const char* s : {"red", "green", "blue"}) list->Items()->Add(s);
  int checks = 0;
  struct Counter {
    int* n;
    void Clicked(TObject*) { ++*n; }
  } counter{&checks};
  list->SetOnClickCheck(TNotifyEvent(&counter, &Counter::Clicked));
  Show(nullptr);
  // Rows are 16 pixels high. y = 24 is row 1 (green), and x = 5 is on its mark, so the click
  // checks and selects it.
  Application->Input().ClickAt(form.get(), At(list, 5, 16 + 8));
  Application->ProcessMessages();
  EXPECT_TRUE(list->Checked(1));
  EXPECT_EQ(list->ItemIndex(), 1);
  // x = 50 is on the text of row 2, so blue is only selected. The Space below toggles the mark of
  // the selected item.
  Application->Input().ClickAt(form.get(), At(list, 50, 32 + 8));
  Application->ProcessMessages();
  EXPECT_FALSE(list->Checked(2)) << "a click on the text selects only";
  Key(VK_SPACE);
  EXPECT_TRUE(list->Checked(2));
  // One for the click on the mark and one for the Space. The click on the text ran no
  // OnClickCheck.
  EXPECT_EQ(checks, 2);
  std::vector<std::string> lines;
  list->ScriptLines(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"item \"red\"", "item \"green\" checked", "item \"blue\" checked selected"}));
  // Index 3 is past the three items.
  EXPECT_THROW(list->Checked(3), EStringListError);
}

}  // namespace
