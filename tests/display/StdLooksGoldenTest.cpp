// Golden pictures and terminal captures of check boxes, combo boxes and
// their lists, memos, group boxes, static text and check list boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Looks.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/StdCtrls.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

using testing::MatchesGolden;

// Its name matches the class of the first object in kForm, through which TCustomForm::Create
// builds the form from that description. It adds only TForm's constructors.
class TStdLooksForm : public TForm {
  VCL_CLASS(TStdLooksForm, TForm)

public:
  using TForm::TForm;
};

VCL_PUBLISHED(TStdLooksForm) {}

// The description the fixture's resource supplies. The "&" in captions marks a character in the
// description; the cell captures show those captions without it. The memo's first line is longer
// than its width, so it wraps onto several rows.
constexpr const char* kForm = R"(
object StdLooksForm: TStdLooksForm
  BorderStyle = bsDialog
  Caption = 'Standard'
  ClientWidth = 360
  ClientHeight = 230
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  object Options: TGroupBox
    Left = 8
    Top = 8
    Width = 160
    Height = 81
    Caption = '&Options'
    TabOrder = 0
    object Checked: TCheckBox
      Left = 10
      Top = 18
      Width = 140
      Height = 17
      Caption = '&Checked'
      Checked = True
      State = cbChecked
      TabOrder = 0
    end
    object Grayed: TCheckBox
      Left = 10
      Top = 38
      Width = 140
      Height = 17
      AllowGrayed = True
      Caption = '&Grayed'
      State = cbGrayed
      TabOrder = 1
    end
    object Plain: TCheckBox
      Left = 10
      Top = 58
      Width = 140
      Height = 17
      Caption = '&Plain'
      TabOrder = 2
    end
  end
  object Fruit: TComboBox
    Left = 184
    Top = 8
    Width = 160
    Height = 21
    ItemIndex = 1
    TabOrder = 1
    Text = 'Banana'
    Items.Strings = (
      'Apple'
      'Banana'
      'Cherry'
      'Damson')
  end
  object Colour: TComboBox
    Left = 184
    Top = 36
    Width = 160
    Height = 21
    Style = csDropDownList
    ItemIndex = 0
    TabOrder = 2
    Items.Strings = (
      'Red'
      'Green')
  end
  object Notes: TMemo
    Left = 184
    Top = 64
    Width = 160
    Height = 60
    Lines.Strings = (
      'A memo wraps its long lines at the spaces between words.'
      'Second line')
    ScrollBars = ssVertical
    TabOrder = 3
  end
  object Tasks: TCheckListBox
    Left = 8
    Top = 100
    Width = 160
    Height = 70
    ItemHeight = 16
    Items.Strings = (
      'Write'
      'Test'
      'Ship')
    TabOrder = 4
  end
  object Sunken: TStaticText
    Left = 184
    Top = 136
    Width = 160
    Height = 17
    AutoSize = False
    BorderStyle = sbsSunken
    Caption = '&Static text, sunken'
    TabOrder = 5
  end
end
)";

class StdLooks : public testing::UiTest {
protected:
  // The description lists only the strings of Tasks, so the item states are set here. Item 1 is
  // checked and item 2 grayed, which the captures show as [x] Test and [-] Ship.
  void SetUp() override {
    UiTest::SetUp();
    // The resource member is built when the fixture is constructed, before SetUp runs, so the
    // description is available to Create here.
    form = TCustomForm::Create<TStdLooksForm>(Application);
    As<TCheckListBox>(form->FindComponent("Tasks"))->SetChecked(1, true);
    As<TCheckListBox>(form->FindComponent("Tasks"))->SetState(2, cbGrayed);
    form->Show();
  }
  template <class C>
  C* Find(const char* name) {
    return As<C>(form->FindComponent(name));
  }
  // Replaces both the grid and the painter on every call, and keeps the painter so ClickCell can
  // map cells to targets from the latest paint. After anything changes on screen, Cells must run
  // again before Find or ClickCell.
  std::string Cells(int Cols = 76, int Rows = 20) {
    grid = TCellGrid(Cols, Rows);
    painter = std::make_unique<TCellPainter>(grid);
    painter->PaintForm(*form, true);
    return grid.ToText();
  }
  // The cell where the screen shows Text first.
  TPoint Find(std::string_view Text) const {
    // Compared by code point, so characters such as ▼ or • count as one cell each.
    std::u32string wanted = Utf8CodePoints(Text);
    for (int row = 0; row < grid.Rows(); ++row)
      for (int col = 0; col + static_cast<int>(wanted.size()) <= grid.Cols(); ++col) {
        bool match = true;
        for (std::size_t i = 0; match && i < wanted.size(); ++i) match = grid.At(col + int(i), row).Char == wanted[i];
        // Rows are scanned top-down and columns left to right, so the first match is the topmost,
        // then the leftmost.
        if (match) return {col, row};
      }
    // A missing text is a non-fatal failure, and the test continues with the top-left cell.
    ADD_FAILURE() << "the screen shows no '" << Text << "'";
    return {0, 0};
  }
  // The cell must map to a form's client area; otherwise the ASSERT returns from this helper only,
  // and the test goes on. Messages are processed so the click's effects are complete before the
  // caller checks them.
  void ClickCell(TPoint Cell) {
    const TCellTarget& target = painter->TargetAt(Cell.X, Cell.Y);
    ASSERT_EQ(target.Kind, TCellTarget::tkClient);
    Application->Input().ClickAt(target.Form, target.Point);
    Application->ProcessMessages();
  }

  testing::TTestFormResource resource{kForm};
  TStdLooksForm* form = nullptr;
  TCellGrid grid;
  std::unique_ptr<TCellPainter> painter;
};

TEST_F(StdLooks, DrawsEachControlInTheClassicStyle) {
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "std-controls"));
}

// The list is opened with the combo focused, then closed again, so the memo picture shows no open
// list.
TEST_F(StdLooks, DrawsTheOpenListOverTheFormAndTheFocusedMemoWithItsSelection) {
  auto* fruit = Find<TComboBox>("Fruit");
  fruit->SetFocus();
  fruit->SetDroppedDown(true);
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "std-combo-dropped"));
  fruit->SetDroppedDown(false);
  auto* notes = Find<TMemo>("Notes");
  notes->SetFocus();
  // Selects four characters starting at index 2 of the memo text.
  notes->SetSelStart(2);
  notes->SetSelLength(4);
  auto* colour = Find<TComboBox>("Colour");
  (void)colour;
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "std-memo-focused"));
}

TEST_F(StdLooks, ShowsInTerminalCellsAndTakesClicksThere) {
  EXPECT_EQ(Cells(), R"(  Standard                                                              [×] 
 │                                                                        │ 
 │  ┌ Options ─────────────────────┐   Banana                         ▼   │ 
 │  │ [x] Checked                  │                                      │ 
 │  │                              │   Red                            ▼   │ 
 │  │ [-] Grayed                   │                                      │ 
 │  │ [ ] Plain                    │   ┌──────────────────────────────┐   │ 
 │  └──────────────────────────────┘   │A memo wraps its long lines   │   │ 
 │                                     │at the spaces between         │   │ 
 │  ┌──────────────────────────────┐   │words.                        │   │ 
 │  │[ ] Write                     │   └──────────────────────────────┘   │ 
 │  │[x] Test                      │                                      │ 
 │  │[-] Ship                      │   Static text, sunken                │ 
 │  └──────────────────────────────┘                                      │ 
 │                                                                        │ 
 │                                                                        │ 
 │                                                                        │ 
 │                                                                        │ 
 │                                                                        │ 
 └────────────────────────────────────────────────────────────────────────┘ 
)");
  // The first ▼ from the top is the Fruit combo's, on the row above Colour's.
  ClickCell(Find("▼"));
  auto* fruit = Find<TComboBox>("Fruit");
  ASSERT_TRUE(fruit->DroppedDown());
  // The open list is painted over the Colour combo and the top of the memo, which shows its last
  // visible line below the list.
  EXPECT_EQ(Cells(), R"(  Standard                                                              [×] 
 │                                                                        │ 
 │  ┌ Options ─────────────────────┐   Banana                         ▼   │ 
 │  │ [x] Checked                  │   ┌──────────────────────────────┐   │ 
 │  │                              │   │Apple                         │   │ 
 │  │ [-] Grayed                   │   │Banana                        │   │ 
 │  │ [ ] Plain                    │   │Cherry                        │   │ 
 │  └──────────────────────────────┘   │Damson                        │   │ 
 │                                     └──────────────────────────────┘   │ 
 │  ┌──────────────────────────────┐   │words.                        │   │ 
 │  │[ ] Write                     │   └──────────────────────────────┘   │ 
 │  │[x] Test                      │                                      │ 
 │  │[-] Ship                      │   Static text, sunken                │ 
 │  └──────────────────────────────┘                                      │ 
 │                                                                        │ 
 │                                                                        │ 
 │                                                                        │ 
 │                                                                        │ 
 │                                                                        │ 
 └────────────────────────────────────────────────────────────────────────┘ 
)");
  // The painter from the open-list paint maps the Cherry row to the list, and choosing it closes
  // the list.
  ClickCell(Find("Cherry"));
  EXPECT_FALSE(fruit->DroppedDown());
  EXPECT_EQ(fruit->Text(), "Cherry");
  // Repaints so the grid and the painter show the closed list. Find("Cherry") then finds the
  // combo's own text.
  Cells();
  TPoint cherry = Find("Cherry");
  // Three cells past the C is the second r, at index 3, so the caret lands at 3.
  ClickCell({cherry.X + 3, cherry.Y});
  EXPECT_EQ(fruit->CaretPos(), 3) << "the caret goes before the character clicked";
  ClickCell(Find("[ ] Write"));
  EXPECT_TRUE(Find<TCheckListBox>("Tasks")->Checked(0));
  // Repaints after the check list changed, before the next Find and click.
  Cells();
  ClickCell(Find("Plain"));
  EXPECT_TRUE(Find<TCheckBox>("Plain")->Checked());
}

}  // namespace
}  // namespace vcl
