// Forms in character cells: what the terminal shows and where clicks go.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/TerminalPaint.h"
#include "tests/display/TerminalTestForm.h"

using namespace vcl;
using vcl::testing::TTerminalForm;

namespace {

// Shows the shared test form before each test, so that every test paints and clicks a form that is
// already shown.
class TerminalPaint : public vcl::testing::TerminalFormTest {
protected:
  void SetUp() override {
    TerminalFormTest::SetUp();
    form->Show();
  }
  // Paints the form into a grid of the size given and keeps the painter.
  std::string Paint(int Cols = 44, int Rows = 14) {
    // Each paint makes a new painter, so TargetAt and Cursor answer for the last picture painted
    // into grid.
    grid = TCellGrid(Cols, Rows);
    painter = std::make_unique<TCellPainter>(grid);
    painter->PaintForm(*form, true);
    return grid.ToText();
  }
  // The cell where the screen shows Text first.
  TPoint Find(std::string_view Text) const {
    // Compares code point by code point, row by row, so a box-drawing or accented character takes
    // one cell; the first match in reading order wins.
    std::u32string wanted = Utf8CodePoints(Text);
    for (int row = 0; row < grid.Rows(); ++row)
      for (int col = 0; col + static_cast<int>(wanted.size()) <= grid.Cols(); ++col) {
        bool match = true;
        for (std::size_t i = 0; match && i < wanted.size(); ++i) match = grid.At(col + int(i), row).Char == wanted[i];
        if (match) return {col, row};
      }
    ADD_FAILURE() << "the screen shows no '" << Text << "'";
    return {-1, -1};
  }
  // A click on the cell as the terminal display makes it.
  void ClickCell(TPoint Cell) {
    // Only a click on a form's client area is expected; Point is a pixel point in that form, and
    // the click goes through the input driver and is handled before the test reads the form.
    const TCellTarget& target = painter->TargetAt(Cell.X, Cell.Y);
    ASSERT_EQ(target.Kind, TCellTarget::tkClient);
    Application->Input().ClickAt(target.Form, target.Point);
    Application->ProcessMessages();
  }

  TCellGrid grid;
  std::unique_ptr<TCellPainter> painter;
};

TEST_F(TerminalPaint, DrawsEachControlInCellsWhereItsPixelsAre) {
  form->List->SetItemIndex(1);
  EXPECT_EQ(Paint(), R"(                                            
  Settings                           [?][×] 
 │ Name:   Ada                            │ 
 │                                        │ 
 │────────────────────────────────────────│ 
 │ (•) Fast           ┌─────────────────┐ │ 
 │ ( ) Slow           │ One            ▲│ │ 
 │ ┌────Panel─────┐   │ Two            ▼│ │ 
 │ └──────────────┘   └─────────────────┘ │ 
 │                                        │ 
 │            [   OK    ]   [ Cancel  ]   │ 
 │                                        │ 
 └────────────────────────────────────────┘ 
                                            
)");
}

TEST_F(TerminalPaint, ShowsAcceleratorsFocusTheDefaultButtonAndTheCaret) {
  Paint();
  const TPoint name = Find("Name:"), ada = Find("Ada"), ok = Find("OK"), cancel = Find("Cancel");
  // Only the N of "&Name:" is underlined.
  EXPECT_TRUE(grid.At(name.X, name.Y).Style.Underline) << "the accelerator N";
  EXPECT_FALSE(grid.At(name.X + 1, name.Y).Style.Underline);
  // The focused edit box: its text selected as the focus arrived, the caret after it.
  const TCellStyle selected{static_cast<std::uint32_t>(ColorToRGB(clHighlightText)),
                            static_cast<std::uint32_t>(ColorToRGB(clHighlight)), false, true};
  EXPECT_EQ(grid.At(ada.X, ada.Y).Style, selected);
  // Ada has three letters, so the caret sits in the cell just after them, and that cell still
  // carries the field's underline.
  EXPECT_TRUE(grid.At(ada.X + 3, ada.Y).Style.Underline) << "the field goes on after the text";
  EXPECT_EQ(painter->Cursor(), (TPoint{ada.X + 3, ada.Y}));
  // The default button's brackets are bold, the others' not.
  EXPECT_TRUE(grid.At(ok.X - 4, ok.Y).Style.Bold);
  EXPECT_EQ(grid.At(ok.X - 4, ok.Y).Char, U'[');
  EXPECT_FALSE(grid.At(cancel.X - 2, cancel.Y).Style.Bold);

  form->OK->SetFocus();
  Paint();
  // With the focus on OK, its caption takes the highlight background, and there is no caret to
  // report.
  EXPECT_EQ(grid.At(Find("OK").X, ok.Y).Style.Back, static_cast<std::uint32_t>(ColorToRGB(clHighlight)));
  EXPECT_FALSE(painter->Cursor()) << "no caret without a focused edit box";
}

TEST_F(TerminalPaint, AClickOnACellReachesTheControlShownThere) {
  Paint();
  ClickCell(Find("Slow"));
  EXPECT_TRUE(form->Slow->Checked());
  ClickCell(Find("One"));
  ClickCell(Find("Two"));
  ClickCell(Find("OK"));
  EXPECT_EQ(form->log, (std::vector<std::string>{"list One", "list Two", "OK"}));
  // Row 1 is the title row; one cell past the '[' of "[×]" is the × itself.
  const TCellTarget& close = painter->TargetAt(Find("[×]").X + 1, 1);
  EXPECT_EQ(close.Kind, TCellTarget::tkCloseBox);
  EXPECT_EQ(painter->TargetAt(0, 0).Kind, TCellTarget::tkNone) << "the desktop around the form";
  form->SetBorderIcons({biSystemMenu, biHelp});
  Paint();
  EXPECT_EQ(painter->TargetAt(Find("[?]").X + 1, 1).Kind, TCellTarget::tkHelpBox);
  EXPECT_EQ(painter->TargetAt(Find("[×]").X + 1, 1).Kind, TCellTarget::tkCloseBox);
}

TEST_F(TerminalPaint, ScalesAFormDownToFitASmallTerminalAndCentresIt) {
  struct TCase {
    TSize terminal;
    double scaleX, scaleY;
    TRect window;
  };
  // At 5 pixels per column and 13 per row the form takes 42×12 cells and is centred: on 80×24 it
  // starts at (80−42)/2 = 19 and (24−12)/2 = 6. On 32 columns the 200-pixel client gets the 30
  // columns left beside the border, 200/30 pixels each; on 8 rows it gets 6 rows, 130/6 pixels
  // each.
  const TCase cases[] = {
      {{44, 14}, 5, 13, {1, 1, 43, 13}},
      {{80, 24}, 5, 13, {19, 6, 61, 18}},
      {{32, 12}, 200 / 30.0, 13, {0, 0, 32, 12}},
      {{44, 8}, 5, 130 / 6.0, {1, 0, 43, 8}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.terminal.cx << "x" << c.terminal.cy);
    TCellMapping map = MapFormToCells(*form, c.terminal);
    EXPECT_DOUBLE_EQ(map.ScaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(map.ScaleY, c.scaleY);
    EXPECT_EQ(map.WindowCells(*form), c.window);
  }
}

TEST_F(TerminalPaint, SetsLabelsOfOneRowApartAndKeepsTheirTextInTheForm) {
  auto label = [&](int Left, int Top, const char* Caption) {
    auto* l = new TLabel(form);
    l->SetParent(form);
    l->SetBounds(Left, Top, 20, 13);
    l->SetCaption(Caption);
  };
  // Characters are wider than the font's: these would run into each other.
  label(5, 113, "... go back! Click ");
  label(85, 113, "Back");
  label(105, 113, "button.");
  label(170, 13, "Far to the right");
  // At 5 pixels per column the labels would start in columns 1, 17 and 21, while the first caption
  // is 19 cells long; the checks expect them one space apart, and the far-right label ending at
  // the form's right border.
  Paint();
  EXPECT_NE(grid.ToText().find("│ ... go back! Click Back button."), std::string::npos) << grid.ToText();
  EXPECT_NE(grid.ToText().find("Far to the right│"), std::string::npos) << grid.ToText();
}

// Scaled down to cells a wrapped text needs more rows than its pixels give:
// it runs on into the free rows below, and stops where a sibling starts.
TEST_F(TerminalPaint, AWrappedLabelRunsOnIntoFreeRowsButNotIntoASiblingBelow) {
  // A borderless panel fills the client, so the labels and the button are siblings inside it.
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBevelOuter(bvNone);
  panel->SetAlign(alClient);
  auto wrapped = [&](int Left, const char* Caption) {
    auto* l = new TLabel(form);
    l->SetParent(panel);
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    l->SetBounds(Left, 0, 90, 26);
    l->SetCaption(Caption);
  };
  wrapped(0, "one two three four five six seven eight nine ten");
  wrapped(100, "alpha beta gamma delta epsilon zeta eta theta iota kappa");
  auto* below = new TButton(form);
  below->SetParent(panel);
  below->SetBounds(100, 39, 90, 26);
  below->SetCaption("Below");
  // 90×26 pixels make 18 columns by 2 rows: "one … ten" wraps to three lines and the row beneath
  // the label is free, while the second text needs four lines and the button 39 pixels down starts
  // on row 3, so "kappa" is cut.
  Paint();
  const std::string screen = grid.ToText();
  EXPECT_NE(screen.find("ten"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("kappa"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Below"), std::string::npos) << screen;
}

TEST_F(TerminalPaint, AFormBeneathAModalOneKeepsItsLook) {
  Paint();
  const TCellGrid before = grid;
  std::unique_ptr<TForm> dialog(new TForm(nullptr));
  std::optional<TCellGrid> during;
  // This runs inside ShowModal's message loop: it paints the main form while the dialog is modal,
  // and then the modal result ends the loop.
  Application->PostMessage(nullptr, [&] {
    Paint();
    during = grid;
    dialog->SetModalResult(mrOk);
  });
  dialog->ShowModal();
  ASSERT_TRUE(during);
  // The main form must look as it did before the dialog opened.
  EXPECT_EQ(*during, before) << during->ToText();
}

// Cells are coarser than pixels, and coarser still in a small terminal: what
// lies a few pixels apart must neither run together nor lose text.
TEST_F(TerminalPaint, KeepsTextWholeAndStacksRadioButtonsAtEverySize) {
  std::unique_ptr<TForm> dialog(new TForm(nullptr));
  dialog->SetBorderStyle(bsDialog);
  dialog->SetClientWidth(200);
  dialog->SetClientHeight(120);
  auto* label = new TLabel(dialog.get());
  label->SetParent(dialog.get());
  label->SetBounds(8, 4, 90, 13);
  label->SetCaption("Overlapped text");
  auto* line = new TBevel(dialog.get());  // above the label, a few pixels below its top
  line->SetParent(dialog.get());
  // At 13 pixels per row the line at 6 and the label's top at 4 both fall on row 0, yet the
  // label's text must stay whole.
  line->SetBounds(0, 6, 200, 2);
  line->SetShape(bsTopLine);
  auto* button = new TButton(dialog.get());
  button->SetParent(dialog.get());
  button->SetBounds(120, 40, 75, 25);
  button->SetCaption("&Start Wizard");
  std::vector<TRadioButton*> radios;
  for (const char* caption : {"One", "Two", "Three", "Four"}) {
    auto* radio = new TRadioButton(dialog.get());
    radio->SetParent(dialog.get());
    // Radio buttons 17 pixels apart must land on consecutive rows at both sizes, and a click on
    // each caption must reach its own button.
    radio->SetBounds(8, 40 + 17 * static_cast<int>(radios.size()), 100, 17);
    radio->SetCaption(caption);
    radios.push_back(radio);
  }
  dialog->Show();

  struct TCase {
    TSize terminal;
    const char* buttonShows;
  } cases[] = {{{44, 14}, "Start Wizard"}, {{30, 8}, "[Start W…]"}};
  // On 30×8 the button's caption no longer fits and is cut with an ellipsis inside its brackets;
  // the & of the accelerator is never shown.
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.terminal.cx << "x" << c.terminal.cy);
    grid = TCellGrid(c.terminal.cx, c.terminal.cy);
    painter = std::make_unique<TCellPainter>(grid);
    painter->PaintForm(*dialog, true);
    const std::string text = grid.ToText();
    EXPECT_NE(text.find("Overlapped text"), std::string::npos) << text;
    EXPECT_NE(text.find(c.buttonShows), std::string::npos) << text;
    const TPoint first = Find("One");
    for (std::size_t i = 0; i < radios.size(); ++i) {
      const TPoint at = Find(radios[i]->Caption());
      EXPECT_EQ(at.Y, first.Y + static_cast<int>(i)) << radios[i]->Caption() << " on the row after the one above\n"
                                                     << text;
      EXPECT_EQ(painter->TargetAt(at.X, at.Y).Control, radios[i]) << "a click on its caption reaches it";
    }
  }
}

TEST_F(TerminalPaint, DrawsAnOpenPopupMenuWithChecksSeparatorsAndShortcuts) {
  form->Menu->Popup(20, 10);
  Paint();
  // The menu is drawn over the painted form with item 2 highlighted; the index counts the
  // separator, so the highlighted item is Wrap lines.
  painter->PaintPopupMenu(*form->Menu, *form, 2);
  const std::string text = grid.ToText();
  EXPECT_NE(text.find("│  Copy       Ctrl+C │"), std::string::npos) << text;
  EXPECT_NE(text.find("├────────────────────┤"), std::string::npos) << text;
  EXPECT_NE(text.find("│✓ Wrap lines        │"), std::string::npos) << text;
  const TPoint wrap = Find("Wrap");
  EXPECT_EQ(grid.At(wrap.X, wrap.Y).Style.Back, static_cast<std::uint32_t>(ColorToRGB(clHighlight)));
  EXPECT_EQ(painter->TargetAt(wrap.X, wrap.Y).Item, 2);
  // Any cell outside the menu, such as the desktop corner, reports tkOutsideMenu, and no caret is
  // reported while the menu is open.
  EXPECT_EQ(painter->TargetAt(0, 0).Kind, TCellTarget::tkOutsideMenu);
  EXPECT_FALSE(painter->Cursor()) << "the menu has the keyboard, not the edit box";
}

TEST(TerminalMessageBox, WrapsTheMessageAndOffersOK) {
  TCellGrid grid(40, 12);
  TCellPainter painter(grid);
  painter.PaintMessageBox("Demo", "The value 'abc' is not a valid integer value for the edit box");
  const std::string text = grid.ToText();
  EXPECT_NE(text.find(" Demo "), std::string::npos) << text;
  // Each wrapped line is framed by "│ " and " │"; both expected lines are 30 characters long.
  EXPECT_NE(text.find("│ The value 'abc' is not a valid │"), std::string::npos) << text;
  EXPECT_NE(text.find("│ integer value for the edit box │"), std::string::npos) << text;
  EXPECT_NE(text.find("[  OK  ]"), std::string::npos) << text;
  // Even the corner cell, outside the box, targets the message box.
  EXPECT_EQ(painter.TargetAt(0, 0).Kind, TCellTarget::tkMessageBox);
}

TEST(WrapText, BreaksBetweenWordsAndCutsWordsTooLongForALine) {
  // Lines break at spaces, and the space at a break is dropped; a word longer than the width is
  // cut; a newline always breaks, and runs of spaces inside a line are kept; the width counts code
  // points, so three é fit in 3; empty text gives no lines.
  EXPECT_EQ(WrapText("one two three", 7), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(WrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(WrapText("a\nb  c", 10), (std::vector<std::string>{"a", "b  c"}));
  EXPECT_EQ(WrapText("ééé ééé", 3), (std::vector<std::string>{"ééé", "ééé"}));
  EXPECT_TRUE(WrapText("", 5).empty());
}

}  // namespace
