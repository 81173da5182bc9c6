// Golden pictures of the extended, common and button controls, and their
// looks in character cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Looks.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Spin.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

using testing::MatchesGolden;

// A form class of its own, so the resource's TComLooksForm names a real type; it adds nothing to
// TForm and takes TForm's constructors as they are.
class TComLooksForm : public TForm {
  VCL_CLASS(TComLooksForm, TForm)

public:
  using TForm::TForm;
};

// Nothing is published, so the tests reach the resource's controls through FindComponent by name
// rather than through fields.
VCL_PUBLISHED(TComLooksForm) {}

// The controls come in pairs of states: an enabled and a disabled radio group, a block and a
// smooth progress bar, an enabled and a disabled BitBtn, and a flat and a grouped speed button,
// with Bold down. FarButton, at Top 80 and reaching x 158, lies beyond the 70 by 126 scroll box,
// so the box has something to scroll. The three status panels take 100, 80 and 50 of the bar's 440
// pixels.
constexpr const char* kForm = R"(
object ComLooksForm: TComLooksForm
  BorderStyle = bsDialog
  Caption = 'Common controls'
  ClientWidth = 440
  ClientHeight = 300
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'Tahoma'
  object Speed: TRadioGroup
    Left = 8
    Top = 4
    Width = 130
    Height = 80
    Caption = '&Speed'
    ItemIndex = 1
    Items.Strings = (
      '&Slow'
      '&Medium'
      '&Fast')
    TabOrder = 0
  end
  object Columns: TRadioGroup
    Left = 8
    Top = 88
    Width = 130
    Height = 50
    Caption = 'Columns'
    Columns = 2
    Enabled = False
    ItemIndex = 2
    Items.Strings = (
      'One'
      'Two'
      'Three')
    TabOrder = 1
  end
  object NameEdit: TLabeledEdit
    Left = 8
    Top = 158
    Width = 130
    Height = 21
    EditLabel.Caption = '&Name'
    TabOrder = 2
    Text = 'Ada'
  end
  object Pages: TPageControl
    Left = 148
    Top = 8
    Width = 200
    Height = 110
    ActivePage = Second
    TabOrder = 3
    object First: TTabSheet
      Caption = '&General'
    end
    object Second: TTabSheet
      Caption = '&Advanced'
      object Inner: TButton
        Left = 8
        Top = 8
        Width = 75
        Height = 25
        Caption = 'Inside'
        TabOrder = 0
      end
    end
    object Third: TTabSheet
      Caption = 'More'
    end
  end
  object Blocks: TProgressBar
    Left = 148
    Top = 126
    Width = 140
    Height = 16
    Position = 45
    TabOrder = 4
  end
  object SmoothBar: TProgressBar
    Left = 148
    Top = 148
    Width = 140
    Height = 16
    Position = 70
    Smooth = True
    TabOrder = 5
  end
  object Volume: TTrackBar
    Left = 148
    Top = 170
    Width = 150
    Height = 45
    Position = 3
    TabOrder = 6
  end
  object Count: TEdit
    Left = 356
    Top = 8
    Width = 50
    Height = 21
    TabOrder = 7
  end
  object CountUpDown: TUpDown
    Left = 406
    Top = 8
    Width = 17
    Height = 21
    Associate = Count
    Position = 12
    TabOrder = 8
  end
  object Spin: TSpinEdit
    Left = 356
    Top = 36
    Width = 70
    Height = 22
    MaxValue = 100
    TabOrder = 9
    Value = 42
  end
  object OkButton: TBitBtn
    Left = 356
    Top = 66
    Width = 75
    Height = 25
    TabOrder = 10
    Kind = bkOK
  end
  object CancelButton: TBitBtn
    Left = 356
    Top = 96
    Width = 75
    Height = 25
    TabOrder = 11
    Kind = bkCancel
  end
  object HelpButton: TBitBtn
    Left = 356
    Top = 126
    Width = 75
    Height = 25
    Enabled = False
    TabOrder = 12
    Kind = bkHelp
  end
  object TopButton: TBitBtn
    Left = 356
    Top = 156
    Width = 75
    Height = 40
    Layout = blGlyphTop
    TabOrder = 13
    Kind = bkClose
  end
  object Bold: TSpeedButton
    Left = 8
    Top = 188
    Width = 23
    Height = 22
    GroupIndex = 1
    Down = True
    Caption = 'B'
  end
  object Italic: TSpeedButton
    Left = 32
    Top = 188
    Width = 23
    Height = 22
    GroupIndex = 1
    Caption = 'I'
  end
  object FlatButton: TSpeedButton
    Left = 56
    Top = 188
    Width = 40
    Height = 22
    Caption = 'Flat'
    Flat = True
  end
  object Box: TShape
    Left = 8
    Top = 216
    Width = 40
    Height = 30
    Brush.Color = clYellow
  end
  object Round: TShape
    Left = 54
    Top = 216
    Width = 40
    Height = 30
    Pen.Width = 2
    Shape = stRoundRect
  end
  object Circle: TShape
    Left = 100
    Top = 216
    Width = 40
    Height = 30
    Brush.Color = clRed
    Pen.Color = clNavy
    Shape = stCircle
  end
  object Scroller: TScrollBox
    Left = 306
    Top = 200
    Width = 126
    Height = 70
    TabOrder = 14
    object FarButton: TButton
      Left = 8
      Top = 80
      Width = 150
      Height = 25
      Caption = 'Far away'
      TabOrder = 0
    end
  end
  object Status: TStatusBar
    Left = 0
    Top = 281
    Width = 440
    Height = 19
    Panels = <
      item
        Text = 'Ready'
        Width = 100
      end
      item
        Alignment = taCenter
        Text = 'Line 1'
        Width = 80
      end
      item
        Text = 'Insert'
        Width = 50
      end>
  end
end
)";

// The same form in a terminal of 96 by 26 cells.
constexpr const char* kCells = R"(    Common controls                                                                       [×]   
   │  ┌─Speed──────────────────┐                                                            │   
   │  │( ) Slow                │    General │ Advanced │ More              12        ▲▼     │   
   │  │(•) Medium              │  ┌──────────────────────────────────────┐                  │   
   │  │( ) Fast                │  │                                      │ 42          ▲▼   │   
   │  │                        │  │ [   Inside   ]                       │                  │   
   │  └────────────────────────┘  │                                      │                  │   
   │                              │                                      │ [     OK     ]   │   
   │  ┌─Columns────────────────┐  │                                      │                  │   
   │  │( ) One     (•) Three   │  └──────────────────────────────────────┘ [   Cancel   ]   │   
   │  │( ) Two                 │                                                            │   
   │  └────────────────────────┘  ████████████░░░░░░░░░░░░░░░░             [    Help    ]   │   
   │  Name                                                                                  │   
   │  Ada                         ███████████████████░░░░░░░░░                              │   
   │                                                                       [   Close    ]   │   
   │                              ─────────◆────────────────────                            │   
   │  [B ][ I ]  Flat                                                                       │   
   │                                                                                   ▲    │   
   │                                                                                   █    │   
   │                                                                                   ▼    │   
   │                                                              ◄█░░░░░░░░░░░░░░░░░░►     │   
   │                                                                                        │   
   │                                                                                        │   
   │ Ready              │    Line 1      │Insert                                            │   
   │                                                                                        │   
   └────────────────────────────────────────────────────────────────────────────────────────┘   
)";

// Each test gets a fresh form. Members are built before SetUp runs, so the resource holding kForm
// is in place when the form is created from it.
class ComLooks : public testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // The form is created with Application as its owner, so the fixture keeps only a raw pointer
    // and never deletes it.
    form = TCustomForm::Create<TComLooksForm>(Application);
    form->Show();
  }
  template <class C>
  C* Find(const char* name) {
    // The tests use the result at once, so the name and the class must both match the resource:
    // for example, Find<TButton>("Pages") is not a lookup the resource supports.
    return As<C>(form->FindComponent(name));
  }

  testing::TTestFormResource resource{kForm};
  TComLooksForm* form = nullptr;
};

TEST_F(ComLooks, DrawsEachControlInTheClassicStyle) {
  // The whole form is rendered in pixels and checked against the "com-controls" picture.
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "com-controls"));
}

// The focus and the states a person brings about: a focused tab, a focused
// track bar, a scrolled box, a simple status bar, a pressed speed button.
TEST_F(ComLooks, ShowsFocusPressesAndScrolling) {
  // Focus goes to the page control itself, so its tab shows the focus rather than a control on the
  // page.
  Find<TPageControl>("Pages")->SetFocus();
  // Negative amounts move the content up and left, which brings FarButton (Top 80 in a box 70
  // high) into view and moves the scroll bars' thumbs.
  Find<TScrollBox>("Scroller")->ScrollBy(-20, -50);
  // Only MouseDown is sent, with no MouseUp, so FlatButton stays pressed for the picture.
  Find<TSpeedButton>("FlatButton")->MouseDown(mbLeft, {}, {2, 2});
  auto* status = Find<TStatusBar>("Status");
  // One simple panel replaces the three panels, and SetSimpleText fills it.
  status->SetSimplePanel(true);
  status->SetSimpleText("Saving...");
  // An index of -1 leaves every item of Speed unchosen.
  Find<TRadioGroup>("Speed")->SetItemIndex(-1);
  EXPECT_TRUE(MatchesGolden(RenderForm(*form), "com-states"));
  Find<TRadioGroup>("Speed")->SetFocus();
  // The crop of 150 by 110 pixels covers the Speed group (client 8..138 by 4..84) plus the form's
  // border and caption offset, with room for the focus mark.
  EXPECT_TRUE(MatchesGolden(RenderForm(*form).Crop({0, 0, 150, 110}), "com-focus-group"));
  Find<TTrackBar>("Volume")->SetFocus();
  // The crop is in picture coordinates, which include the form's border insets. That is why it
  // sits below and right of the track bar's client position of 148, 170.
  EXPECT_TRUE(MatchesGolden(RenderForm(*form).Crop({150, 190, 310, 245}), "com-focus-track"));
}

// Tabs at the bottom and at the left, in pixels and in cells, where a click
// on a tab's cells turns to its page.
TEST_F(ComLooks, TabsAtTheBottomAndAtTheLeft) {
  auto* pages = Find<TPageControl>("Pages");
  // The page control's position in the picture is its client origin in the form, moved by the
  // form's border insets. "around" widens it by 4 pixels on each side, so the tabs on any side
  // fall inside the crop.
  const TPoint client = pages->ClientOriginInForm();
  const TPoint at{client.X + form->BorderInsets().Left, client.Y + form->BorderInsets().Top};  // in the picture
  const TRect around{at.X - 4, at.Y - 4, at.X + pages->Width() + 4, at.Y + pages->Height() + 4};
  pages->SetTabPosition(tpBottom);
  EXPECT_TRUE(MatchesGolden(RenderForm(*form).Crop(around), "com-tabs-bottom"));
  pages->SetTabPosition(tpLeft);
  EXPECT_TRUE(MatchesGolden(RenderForm(*form).Crop(around), "com-tabs-left"));

  // tpRight is tried only for the click, since it has no golden picture.
  for (TTabPosition side : {tpBottom, tpLeft, tpRight}) {
    pages->SetTabPosition(side);
    // Starting on page 1 means that only a click on "General" can bring TabIndex to 0.
    pages->SetTabIndex(1);
    // A new grid is used on each pass, so nothing painted for the previous tab side is left
    // behind.
    TCellGrid grid(96, 26);
    TCellPainter painter(grid);
    painter.PaintForm(*form, true);
    // "General" on its row of cells, and nothing else of the page control's on it at the left or right.
    bool clicked = false;
    // Cells are scanned row by row and the first run of seven cells spelling "General" is taken.
    // The column bound keeps col + 6 inside the grid.
    for (int row = 0; row < grid.Rows() && !clicked; ++row)
      for (int col = 0; col + 7 <= grid.Cols() && !clicked; ++col) {
        std::u32string text;
        for (int i = 0; i < 7; ++i) text += grid.At(col + i, row).Char;
        if (text != U"General") continue;
        // The painter maps the cell back to a form and a point. tkClient means that point lies in
        // the form's client area, which is what ClickAt is given.
        const TCellTarget& target = painter.TargetAt(col, row);
        ASSERT_EQ(target.Kind, TCellTarget::tkClient);
        // ProcessMessages delivers the queued click before the tab index is read.
        Application->Input().ClickAt(target.Form, target.Point);
        Application->ProcessMessages();
        clicked = true;
      }
    // The side is streamed as an int so a failure names which of the three positions it was.
    EXPECT_TRUE(clicked) << static_cast<int>(side);
    EXPECT_EQ(pages->TabIndex(), 0) << static_cast<int>(side);
  }
}

TEST_F(ComLooks, EachControlHasALookInCells) {
  TCellGrid grid(96, 26);
  TCellPainter painter(grid);
  painter.PaintForm(*form, true);
  // The grid's text must equal kCells character for character, including trailing spaces and the
  // final newline after the 26th row.
  EXPECT_EQ(grid.ToText(), kCells);
}

// A click on a cell reaches what the cell shows: a radio group's item, a tab, an arrow.
TEST_F(ComLooks, ClicksOnCellsChooseItemsTabsAndSteps) {
  TCellGrid grid(96, 26);
  // The form is painted again on every call, because each click changes what the cells show.
  // "offset" moves the clicked cell along the match: with "▲▼", 0 hits ▲ and 1 hits ▼. The first
  // match in row order is used, and the ASSERT or return leaves the lambda only.
  auto click = [&](std::u32string_view text, int offset = 0) {
    TCellPainter painter(grid);
    painter.PaintForm(*form, true);
    for (int row = 0; row < grid.Rows(); ++row)
      for (int col = 0; col + static_cast<int>(text.size()) <= grid.Cols(); ++col) {
        bool match = true;
        for (std::size_t i = 0; match && i < text.size(); ++i) match = grid.At(col + int(i), row).Char == text[i];
        if (!match) continue;
        const TCellTarget& target = painter.TargetAt(col + offset, row);
        ASSERT_EQ(target.Kind, TCellTarget::tkClient);
        Application->Input().ClickAt(target.Form, target.Point);
        Application->ProcessMessages();
        return;
      }
    // This is reached only when the text was found in no cell.
    ADD_FAILURE() << "no such text on the screen";
  };
  // "Fast" is item 2 of Speed, counted from 0.
  click(U"Fast");
  EXPECT_EQ(Find<TRadioGroup>("Speed")->ItemIndex(), 2);
  // The active page starts as Second, at index 1.
  click(U"General");
  EXPECT_EQ(Find<TPageControl>("Pages")->TabIndex(), 0);
  // "▲▼" shows twice, for the up-down and for the spin edit. The up-down's row comes first, so
  // these clicks step its position: 12 becomes 13, then two steps down give 11.
  click(U"▲▼", 0);
  EXPECT_EQ(Find<TUpDown>("CountUpDown")->Position(), 13);
  click(U"▲▼", 1);
  click(U"▲▼", 1);
  EXPECT_EQ(Find<TUpDown>("CountUpDown")->Position(), 11);
  // The click lands six cells right of the thumb at position 3. The thumb moves by a page towards
  // the click rather than to the click, so the position becomes 5.
  click(U"◆", 6);
  EXPECT_EQ(Find<TTrackBar>("Volume")->Position(), 5) << "a page towards the click";
}

}  // namespace
}  // namespace vcl
