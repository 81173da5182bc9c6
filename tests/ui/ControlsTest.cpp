// Edit boxes, radio buttons, list boxes, labels and popup menus.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/core/FormText.h"
#include "platform/core/FormWriter.h"
#include "platform/core/Reflection.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Each pointer starts null and is expected to be set when the form text is read, by the object
// name listed in VCL_PUBLISHED; the handlers write to log, which the tests compare with the exact
// order they expect.
class TControlsForm : public TForm {
  VCL_CLASS(TControlsForm, TForm)

public:
  using TForm::TForm;

  TEdit* Edit = nullptr;
  TPanel* GroupA = nullptr;
  TPanel* GroupB = nullptr;
  TRadioButton* A1 = nullptr;
  TRadioButton* A2 = nullptr;
  TRadioButton* B1 = nullptr;
  TListBox* List = nullptr;
  TPopupMenu* Menu = nullptr;
  TMenuItem* Hidden = nullptr;
  TMenuItem* Line = nullptr;
  TMenuItem* StayOnTop = nullptr;
  TMenuItem* Sub = nullptr;
  // One entry per handler run, in the order they ran, so a test can see both which events fired
  // and how many times.
  std::vector<std::string> log;

  // Reads Text when the handler runs, so each entry shows the text after that change: typing "12"
  // over the selected "read" logs "change 1" then "change 12", one entry per character.
  void EditChange(TObject*) { log.push_back("change " + Edit->Text()); }
  // Sender is cast to TComponent for its Name, so this may be bound only to components, here the
  // radio buttons.
  void RadioClick(TObject* Sender) { log.push_back("click " + static_cast<TComponent*>(Sender)->Name()); }
  void ListClick(TObject*) { log.push_back("list " + std::to_string(List->ItemIndex())); }
  // PopupComponent is used without a null check, so this expects it to be set before OnPopup runs;
  // the popup tests expect it to be the control the menu was opened on.
  void MenuPopup(TObject*) { log.push_back("popup on " + Menu->PopupComponent()->Name()); }
  void ItemClick(TObject* Sender) { log.push_back("item " + static_cast<TComponent*>(Sender)->Name()); }
};

// Field names must match the object names in kControlsText and Method names must match the OnX
// values there; Deeper has no field, so it is reached only through Sub->Items(0) or FindComponent.
VCL_PUBLISHED(TControlsForm) {
  p.Field("Edit", &TControlsForm::Edit);
  p.Field("GroupA", &TControlsForm::GroupA);
  p.Field("GroupB", &TControlsForm::GroupB);
  p.Field("A1", &TControlsForm::A1);
  p.Field("A2", &TControlsForm::A2);
  p.Field("B1", &TControlsForm::B1);
  p.Field("List", &TControlsForm::List);
  p.Field("Menu", &TControlsForm::Menu);
  p.Field("Hidden", &TControlsForm::Hidden);
  p.Field("Line", &TControlsForm::Line);
  p.Field("StayOnTop", &TControlsForm::StayOnTop);
  p.Field("Sub", &TControlsForm::Sub);
  p.Method("EditChange", &TControlsForm::EditChange);
  p.Method("RadioClick", &TControlsForm::RadioClick);
  p.Method("ListClick", &TControlsForm::ListClick);
  p.Method("MenuPopup", &TControlsForm::MenuPopup);
  p.Method("ItemClick", &TControlsForm::ItemClick);
}

// Events come before the values they would hear of, so that reading them
// would run the handlers if reading did not hold them back.
constexpr char kControlsText[] = R"(object ControlsForm: TControlsForm
  BorderStyle = bsNone
  ClientHeight = 300
  ClientWidth = 400
  object Edit: TEdit
    Left = 8
    Top = 8
    OnChange = EditChange
    Text = 'read'
    TabOrder = 0
  end
  object GroupA: TPanel
    Left = 8
    Top = 40
    Width = 100
    Height = 60
    TabOrder = 1
    object A1: TRadioButton
      Left = 4
      Top = 4
      Caption = 'A1'
      OnClick = RadioClick
      Checked = True
      TabOrder = 0
    end
    object A2: TRadioButton
      Left = 4
      Top = 24
      Caption = 'A2'
      OnClick = RadioClick
      TabOrder = 1
    end
  end
  object GroupB: TPanel
    Left = 120
    Top = 40
    Width = 100
    Height = 60
    TabOrder = 2
    object B1: TRadioButton
      Left = 4
      Top = 4
      Caption = 'B1'
      Checked = True
      TabOrder = 0
      OnClick = RadioClick
    end
  end
  object List: TListBox
    Left = 8
    Top = 120
    Width = 126
    Height = 43
    ItemHeight = 13
    Items.Strings = (
      'Zero'
      'One'
      'Two'
      'Three'
      'Four')
    PopupMenu = Menu
    TabOrder = 3
    OnClick = ListClick
  end
  object Menu: TPopupMenu
    OnPopup = MenuPopup
    object Hidden: TMenuItem
      Caption = 'New page...'
      Visible = False
      OnClick = ItemClick
    end
    object Line: TMenuItem
      Caption = '-'
    end
    object StayOnTop: TMenuItem
      Caption = 'Stay on &top'
      Checked = True
      ShortCut = 16468
      OnClick = ItemClick
    end
    object Sub: TMenuItem
      Caption = 'More'
      object Deeper: TMenuItem
        Caption = 'Deeper'
      end
    end
  end
end
)";

class Controls : public vcl::testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // With no owner, nothing else deletes the form, which is why TearDown deletes it.
    form = TCustomForm::Create<TControlsForm>(nullptr);
    // Showing gives the focus to Edit, the first in tab order, and that selects its text; the
    // first test checks this.
    form->Show();
  }
  void TearDown() override {
    // The form goes before the base tear-down, undoing SetUp in reverse order.
    delete form;
    UiTest::TearDown();
  }
  // Input from the driver is applied only when messages are processed, so tests call this before
  // checking results.
  void Process() { Application->ProcessMessages(); }
  TInputDriver& Input() { return Application->Input(); }

  // Being a member, the resource exists before SetUp runs and creates the form, so the text is in
  // place when the form is read.
  vcl::testing::TTestFormResource resource{kControlsText};
  TControlsForm* form = nullptr;
};

// ---- edit boxes ----

TEST_F(Controls, TypingEditsAtTheCaretAndEveryChangeRunsOnChange) {
  EXPECT_TRUE(form->log.empty()) << "reading the text ran no OnChange";
  EXPECT_EQ(form->Edit->SelText(), "read") << "the focus that arrived on showing selected the text";
  // A step with typed set types that text; otherwise it presses key with shift. text and caret are
  // the expected values afterwards.
  struct Step {
    TKeyCode key;
    TShiftState shift;
    const char* typed;
    const char* text;
    int caret;
  } steps[] = {
      {0, {}, "12", "12", 2},           {VK_BACK, {}, nullptr, "1", 1},
      {VK_HOME, {}, nullptr, "1", 0},   {0, {}, "x", "x1", 1},
      {VK_DELETE, {}, nullptr, "x", 1}, {VK_LEFT, {}, nullptr, "x", 0},
      {VK_BACK, {}, nullptr, "x", 0},   {VK_END, {ssShift}, nullptr, "x", 1},
      {0, {}, "yz", "yz", 2},           {VK_LEFT, {ssShift}, nullptr, "yz", 1},
      {VK_DELETE, {}, nullptr, "y", 1},
  };
  // Steps that leave the text as it was (Home, Left, Back at position 0, Shift+End, Shift+Left)
  // add no log entry, which is why the log has 8 entries for 11 steps.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    if (s.typed)
      Input().TypeText(s.typed);
    else
      Input().PressKey(s.key, s.shift);
    // Processing after every step lets the checks see that step's effect alone.
    Process();
    EXPECT_EQ(form->Edit->Text(), s.text);
    EXPECT_EQ(form->Edit->CaretPos(), s.caret);
  }
  EXPECT_EQ(form->log, (std::vector<std::string>{"change 1", "change 12", "change 1", "change x1", "change x",
                                                 "change y", "change yz", "change y"}));
  // Typing sets Modified; SetText in the next test leaves it false.
  EXPECT_TRUE(form->Edit->Modified());
}

TEST_F(Controls, TextSetInCodeRunsOnChangeOnceAndPutsTheCaretFirst) {
  // The second call, with text equal to the current one, runs no OnChange.
  form->Edit->SetText("abc");
  form->Edit->SetText("abc");
  EXPECT_EQ(form->log, std::vector<std::string>{"change abc"});
  EXPECT_EQ(form->Edit->CaretPos(), 0);
  EXPECT_FALSE(form->Edit->Modified());
}

TEST_F(Controls, EditKeepsWholeCharactersAndItsLimits) {
  form->Edit->SetText("");
  // Each of these four letters except w takes two bytes in UTF-8. Back removes w, Left puts the
  // caret between ó and ł, Delete removes ł.
  Input().TypeText("żółw");
  Input().PressKey(VK_BACK);
  Input().PressKey(VK_LEFT);
  Input().PressKey(VK_DELETE);
  Process();
  EXPECT_EQ(form->Edit->Text(), "żó");
  // Positions count bytes here: ż takes two, so offset 1 falls inside it and moves back to 0.
  form->Edit->SetSelStart(1);
  EXPECT_EQ(form->Edit->SelStart(), 0) << "a position inside a character moves to its start";

  // The limit counts characters: "ażó" is three characters but five bytes, yet only "a" of "abcd"
  // goes in at the caret, which is at 0.
  form->Edit->SetMaxLength(3);
  Input().TypeText("abcd");
  Process();
  EXPECT_EQ(form->Edit->Text(), "ażó") << "typing stops at the limit";
  // With ReadOnly set, both typing and Back leave the text as it was.
  form->Edit->SetReadOnly(true);
  Input().TypeText("!");
  Input().PressKey(VK_BACK);
  Process();
  EXPECT_EQ(form->Edit->Text(), "ażó");
}

TEST_F(Controls, ClickingAnEditBoxFocusesItWithoutSelecting) {
  // Moving the focus away first means the click brings the focus from another control.
  form->A2->SetFocus();
  Input().Click(form->Edit);
  Process();
  EXPECT_TRUE(form->Edit->Focused());
  EXPECT_EQ(form->Edit->SelLength(), 0);
  // The caret sits at 4, after the last of the four characters of "read".
  EXPECT_EQ(form->Edit->CaretPos(), 4);
  // Shift+Tab leaves Edit, and Tab brings the focus back by keyboard.
  Input().PressKey(VK_TAB, {ssShift});
  Input().PressKey(VK_TAB);
  Process();
  EXPECT_EQ(form->Edit->SelText(), "read") << "arriving by keyboard selects the whole text";
}

// ---- radio buttons ----

TEST_F(Controls, CheckingARadioButtonUnchecksOnlyItsSiblings) {
  EXPECT_TRUE(form->A1->Checked());
  EXPECT_TRUE(form->B1->Checked()) << "another parent is another group";
  // A1 and A2 share GroupA as their parent, so only A1 is unchecked; B1 sits in GroupB.
  form->A2->SetChecked(true);
  EXPECT_FALSE(form->A1->Checked());
  EXPECT_TRUE(form->B1->Checked());
  // The test expects only the checked button of a group to be a tab stop.
  EXPECT_TRUE(form->A2->TabStop());
  EXPECT_FALSE(form->A1->TabStop());
}

TEST_F(Controls, ARadioButtonRunsOnClickWheneverItBecomesChecked) {
  // In the text, A1's OnClick comes before Checked = True and B1's comes after; neither ran.
  EXPECT_TRUE(form->log.empty()) << "reading Checked = True ran no OnClick";
  form->A2->SetChecked(true);  // code
  Input().Click(form->A1);     // mouse
  Input().Click(form->A1);     // already checked: nothing
  // The focus is on A1 from the click, so Down moves to A2 and checks it, logging the third entry.
  Input().PressKey(VK_DOWN);   // keyboard
  Process();
  // Unchecking runs no OnClick, so the log ends with the keyboard's "click A2".
  form->A2->SetChecked(false);
  EXPECT_EQ(form->log, (std::vector<std::string>{"click A2", "click A1", "click A2"}));
  EXPECT_FALSE(form->A1->Checked());
}

// ---- list boxes ----

TEST_F(Controls, ListBoxFindsTheLineUnderAPoint) {
  // The client area is 122 wide (126 less 2 on each side). Rows cover y 0..12, 13..25 and 26..38,
  // so y 39 and x 122 fall outside.
  TListBox* list = form->List;  // 43 high with a 2-pixel edge: 39 pixels, three lines of 13
  ASSERT_EQ(list->Items()->Count(), 5);
  struct Case {
    TPoint pos;
    // existing is the expected result of ItemAtPos with true, any the result with false; they
    // differ only below the last line.
    int existing, any;
  } cases[] = {
      {{0, 0}, 0, 0},    {{121, 12}, 0, 0}, {{5, 13}, 1, 1},    {{5, 38}, 2, 2},
      {{-1, 5}, -1, -1}, {{5, 39}, -1, -1}, {{122, 5}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pos.X << "," << c.pos.Y);
    EXPECT_EQ(list->ItemAtPos(c.pos, true), c.existing);
    EXPECT_EQ(list->ItemAtPos(c.pos, false), c.any);
  }
  // With TopIndex 3, the second visible row (y 13) is item 4 and the third row would be item 5.
  // That item is one past the end, so only the false form returns it.
  list->SetTopIndex(3);
  EXPECT_EQ(list->ItemAtPos({5, 13}, true), 4);
  EXPECT_EQ(list->ItemAtPos({5, 30}, true), -1) << "below the last line";
  EXPECT_EQ(list->ItemAtPos({5, 30}, false), 5);
  EXPECT_EQ(list->ItemRect(4), Bounds(0, 13, 122, 13));
}

TEST_F(Controls, ClickingOrArrowingToALineSelectsItAndRunsOnClick) {
  TListBox* list = form->List;
  // The list's client area starts 2 pixels inside its bounds, at 10,122 of the form.
  Input().ClickAt(form, {20, 122 + 14});
  Process();
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_TRUE(list->Focused());
  // Downs take the selection to 2, 3 and 4; the fourth Down, at the last line, logs nothing. Home
  // goes back to 0 and scrolls back to the top.
  Input().PressKey(VK_DOWN);
  Input().PressKey(VK_DOWN);
  Input().PressKey(VK_DOWN);
  Input().PressKey(VK_DOWN);
  Input().PressKey(VK_HOME);
  Process();
  EXPECT_EQ(form->log, (std::vector<std::string>{"list 1", "list 2", "list 3", "list 4", "list 0"}))
      << "no OnClick at the last line, where Down changes nothing";
  EXPECT_EQ(list->TopIndex(), 0);

  // Three rows are visible, so showing item 4 needs TopIndex 2 (rows 2 to 4).
  list->SetItemIndex(4);
  EXPECT_EQ(list->TopIndex(), 2) << "the selected line is scrolled into view";
  list->Items()->Delete(4);
  EXPECT_EQ(list->ItemIndex(), -1) << "a selection past the end goes";
  // An index past the end is not taken; the selection stays -1.
  list->SetItemIndex(7);
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(Controls, DraggingOverAndDroppingRunTheListBoxEvents) {
  // Over accepts only when there is a drag source. Both handlers record their coordinates, so the
  // log shows which calls reached them.
  struct TTarget {
    std::vector<std::string> log;
    void Over(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept) {
      log.push_back("over " + std::to_string(X) + "," + std::to_string(Y));
      Accept = Source != nullptr;
    }
    void Drop(TObject*, TObject*, int X, int Y) {
      log.push_back("drop " + std::to_string(X) + "," + std::to_string(Y));
    }
  } target;
  // accept starts true so that the check below shows DragOver turning it false.
  bool accept = true;
  form->List->DragOver(form, 1, 2, dsDragMove, accept);
  EXPECT_FALSE(accept) << "a control without OnDragOver accepts nothing";
  form->List->SetOnDragOver(TDragOverEvent(&target, &TTarget::Over));
  form->List->SetOnDragDrop(TDragDropEvent(&target, &TTarget::Drop));
  // The form is passed as the source, which is not null, so Over accepts.
  form->List->DragOver(form, 3, 4, dsDragEnter, accept);
  EXPECT_TRUE(accept);
  form->List->DragDrop(form, 5, 6);
  EXPECT_EQ(target.log, (std::vector<std::string>{"over 3,4", "drop 5,6"}));
}

// ---- popup menus ----

TEST_F(Controls, ChoosingFromAPopupMenuRunsOnPopupThenTheItem) {
  // The name is matched without the '&' of "Stay on &top". OnPopup runs before the item's OnClick.
  Input().ChooseMenuItem(form->List, "Stay on top");
  Process();
  EXPECT_EQ(form->log, (std::vector<std::string>{"popup on List", "item StayOnTop"}));
  EXPECT_EQ(form->Menu->PopupComponent(), form->List);

  // Each of these three fails: the first item is hidden, the separator is not offered, and Edit
  // has no PopupMenu. The failures are expected in reported, in the order tried, and nothing runs.
  Input().ChooseMenuItem(form->List, "New page...");
  Input().ChooseMenuItem(form->List, "-");
  Input().ChooseMenuItem(form->Edit, "Stay on top");
  Process();
  EXPECT_EQ(reported,
            (std::vector<std::string>{"The popup menu 'Menu' has no visible item 'New page...'",
                                      "The popup menu 'Menu' has no visible item '-'", "'Edit' has no popup menu"}));
  // Disabled, the item runs nothing, but opening the menu still runs OnPopup.
  form->StayOnTop->SetEnabled(false);
  form->log.clear();
  Input().ChooseMenuItem(form->List, "Stay on top");
  Process();
  EXPECT_EQ(form->log, std::vector<std::string>{"popup on List"}) << "a disabled item does nothing";
}

TEST_F(Controls, APopupMenuServesTheControlsOnItsOwnerAndItsShortcutsWork) {
  form->List->SetPopupMenu(nullptr);
  // A1 has no menu of its own; choosing on it finds GroupA's, and PopupComponent is A1. The match
  // ignores case ("stay on TOP").
  form->GroupA->SetPopupMenu(form->Menu);
  Input().ChooseMenuItem(form->A1, "stay on TOP");
  form->A1->SetFocus();
  // The shortcut runs the item with the focus on A1 and does not run OnPopup, so only the item
  // appears a second time.
  Input().PressKey('T', {ssCtrl});
  Process();
  EXPECT_EQ(form->log, (std::vector<std::string>{"popup on A1", "item StayOnTop", "item StayOnTop"}));
}

TEST_F(Controls, MenuItemsNestUnderTheirMenuAndGoWithIt) {
  TMenuItem* root = form->Menu->Items();
  // The root item holds the four items in text order: Hidden, Line, StayOnTop, Sub.
  ASSERT_EQ(root->Count(), 4);
  EXPECT_EQ(root->Items(3), form->Sub);
  EXPECT_EQ(form->Sub->Items(0)->Name(), "Deeper");
  // Menu() gives the popup menu even two levels down.
  EXPECT_EQ(form->Sub->Items(0)->Menu(), form->Menu);
  EXPECT_EQ(form->Sub->GetParentComponent(), form->Menu);
  EXPECT_TRUE(form->Line->IsLine());
  EXPECT_EQ(ShortCutToText(form->StayOnTop->ShortCut()), "Ctrl+T");

  TFormObject written = WriteComponentToDescription(form);
  // The menu is the last object in the text, so its description is the last child of the form's.
  const TFormObject& menu = written.children.back();
  ASSERT_EQ(menu.name, "Menu");
  ASSERT_EQ(menu.children.size(), 4u);
  EXPECT_EQ(menu.children[3].children.at(0).name, "Deeper") << "sub-items are written inside their item";

  // Deleting the menu is expected to clear List's PopupMenu, destroy its items with it, and null
  // the published field of any destroyed item.
  delete form->Menu;
  EXPECT_EQ(form->List->PopupMenu(), nullptr);
  EXPECT_EQ(form->FindComponent("Deeper"), nullptr) << "the items went with their menu";
  EXPECT_EQ(form->StayOnTop, nullptr);
}

TEST_F(Controls, AFontTakenFromTheParentIsNotWritten) {
  auto* label = new TLabel(form);
  label->SetName("Plain");
  label->SetParent(form);
  // Setting the height changes the font, which turns ParentFont off; setting ParentFont again
  // takes the parent's font back.
  label->Font()->SetHeight(-20);  // changes the font; ParentFont goes off
  label->SetParentFont(true);     // and back to the parent's
  TFormObject written = WriteComponentToDescription(form);
  auto plain = std::find_if(written.children.begin(), written.children.end(),
                            [](const TFormObject& o) { return o.name == "Plain"; });
  ASSERT_NE(plain, written.children.end());
  EXPECT_FALSE(plain->properties.empty());
  // rfind with start 0 returns 0 only when the name begins with "Font.", so this checks that no
  // font property was written.
  for (const TFormProperty& property : plain->properties)
    EXPECT_NE(property.name.rfind("Font.", 0), 0u) << property.name;
}

// ---- labels ----

TEST_F(Controls, AutoSizedLabelsFitTheirTextWhenADisplayMeasuresIt) {
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(100, 10, 65, 17);
  label->SetCaption("&Wide");
  // With no measuring function, a caption leaves the size as it was.
  EXPECT_EQ(label->Width(), 65) << "without a measure the size stays";

  SetTextExtentFunction([](const TFont& font, std::string_view text) {
    // Each byte measures 6 wide, and the height is the negated font height plus 2; a height of 13
    // below means the font's Height is -11.
    return TSize{static_cast<int>(text.size()) * 6, -font.Height() + 2};
  });
  label->SetCaption("&Wider");
  // "&Wider" measures as "Wider": 5 × 6 = 30.
  EXPECT_EQ(label->BoundsRect(), Bounds(100, 10, 30, 13)) << "the '&' takes no room";
  label->SetAlignment(taRightJustify);
  label->SetCaption("Widest");
  // The right edge stays at 100 + 30 = 130, so the 36-wide "Widest" starts at 94.
  EXPECT_EQ(label->BoundsRect(), Bounds(94, 10, 36, 13)) << "a right-justified label keeps its right edge";
  label->SetAutoSize(false);
  label->SetCaption("x");
  EXPECT_EQ(label->Width(), 36);
  // The function is cleared so later tests get unmeasured labels again.
  SetTextExtentFunction(nullptr);
}

TEST_F(Controls, AutoSizedWrappedLabelsKeepTheirWidthAndTakeTheHeightOfTheirLines) {
  // At 6 per byte, a 60-wide line holds 10 bytes, and each line is 13 high.
  SetTextExtentFunction([](const TFont&, std::string_view text) { return TSize{static_cast<int>(text.size()) * 6, 13}; });
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(8, 20, 60, 13);
  label->SetWordWrap(true);
  struct TCase {
    const char* caption;
    int height;
  } cases[] = {
      {"short", 13},
      {"one two three four five", 39},       // "one two" / "three four" (60 px fits) / "five"
      {"a extraordinarily long word", 39},   // the long word stands alone
      {"first\nsecond line here", 39},     // a line break in the text is kept
      {"", 13},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.caption);
    label->SetCaption(c.caption);
    EXPECT_EQ(label->BoundsRect(), Bounds(8, 20, 60, c.height));
  }
  label->SetAutoSize(false);
  label->SetCaption("one");
  EXPECT_EQ(label->Height(), 13) << "without AutoSize the height stays";
  // Turning AutoSize on resizes at once: 5 becomes the one line's 13.
  label->SetHeight(5);
  label->SetAutoSize(true);
  EXPECT_EQ(label->Height(), 13);
  SetTextExtentFunction(nullptr);
}

}  // namespace
