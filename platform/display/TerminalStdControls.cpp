// The look in character cells of check boxes, combo boxes and their lists,
// memos, group boxes, static text and check list boxes.
#include <algorithm>

#include "platform/display/Framebuffer.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

namespace {

// Counts code points rather than bytes, since each character takes one cell: "é" is two bytes but
// one cell, so centring and right alignment come out by what is shown.
int Length(std::string_view Utf8) { return static_cast<int>(Utf8CodePoints(Utf8).size()); }

// The background behind a bordered box's edges; a control without a parent is taken to sit on
// clBtnFace.
TColor ParentColor(const TControl& Control) { return Control.Parent() ? Control.Parent()->Color() : clBtnFace; }


// Every mark is three cells wide, which the check list box's layout relies on; any state other
// than checked or grayed shows as unchecked.
std::string_view Mark(TCheckBoxState State) {
  switch (State) {
    case cbChecked: return "[x]";
    case cbGrayed: return "[-]";
    default: return "[ ]";
  }
}

// One line of an edit's text from Start to End at a cell, scrolled so that
// the caret shows, the selection highlighted while focused; clicks on each
// cell go to the pixel before the character shown there.
void EditRun(TCellPainter& P, TCustomEdit& Edit, TRect Cells, int Row, std::size_t Start, std::size_t End,
             TPoint Origin, const TCellStyle& Style, bool CaretHere) {
  TCellGrid& g = P.Grid();
  std::string_view text = std::string_view(Edit.Text()).substr(Start, End - Start);
  // Splits the run into UTF-8 characters: a byte whose top two bits are 10 continues the character
  // before it, so "aé" gives "a" and the two bytes of "é".
  const std::vector<std::string_view> chars = [&] {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t next = at + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
      out.push_back(text.substr(at, next - at));
      at = next;
    }
    return out;
  }();
  const bool focused = P.Focused(Edit);
  const auto selStart = static_cast<std::size_t>(Edit.SelStart());
  const std::size_t selEnd = selStart + static_cast<std::size_t>(Edit.SelLength());
  const auto caretByte = static_cast<std::size_t>(Edit.CaretPos());
  // The caret's position as a count of characters into this run, stopping at the first character
  // that starts at or after the caret's byte.
  int caret = 0;
  std::size_t offset = 0;
  for (std::string_view c : chars) {
    if (Start + offset >= caretByte) break;
    offset += c.size();
    ++caret;
  }
  // One cell is kept spare so the cursor can stand after the last character; with 10 cells (width
  // 9) and the caret at character 15, first is 6 and the caret shows in the tenth cell. Rows
  // without the caret are never scrolled.
  const int width = std::max(1, Cells.Width() - 1);
  const int first = CaretHere ? std::max(0, caret - width) : 0;
  offset = 0;
  for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
    const std::size_t at = Start + offset;
    offset += chars[static_cast<std::size_t>(i)].size();
    if (i < first) continue;
    const int col = Cells.Left + i - first;
    if (col >= Cells.Right) break;
    // A character counts as selected by the byte it starts at, and only while the edit has the
    // focus.
    const bool selected = focused && at >= selStart && at < selEnd;
    TCellStyle style = selected ? P.Highlighted() : Style;
    // The highlight keeps the field's underline, so a selected combo box text still reads as a
    // field.
    style.Underline = Style.Underline;
    g.Text(col, Row, chars[static_cast<std::size_t>(i)], style);
  }
  // Each cell sends a click to the left edge of its character.
  TFont font;
  font.Assign(Edit.Font());
  for (int col = Cells.Left; col < Cells.Right; ++col) {
    // The characters left of this cell, capped at the text's length, so cells past the end send
    // clicks to the end of the text.
    const int n = std::min(first + col - Cells.Left, static_cast<int>(chars.size()));
    std::size_t bytes = 0;
    for (int i = 0; i < n; ++i) bytes += chars[static_cast<std::size_t>(i)].size();
    const std::optional<TSize> extent = TextExtent(*Edit.Font(), text.substr(0, bytes));
    // The pixel offset comes from the font's measured extent; when there is none, 6 pixels a
    // character is assumed.
    const int x = Origin.X + (extent ? extent->cx : 6 * n);
    P.TargetPixel(col, Row, Edit, {x, Origin.Y});
  }
  // The terminal cursor is placed only for a focused edit and only on the row that holds the
  // caret.
  if (focused && CaretHere) P.SetCursor({Cells.Left + caret - first, Row});
}

// ---- check boxes ---------------------------------------------------------------------

void PaintCheckBox(TCellPainter& P, TControl& Control) {
  auto& check = static_cast<TCheckBox&>(Control);
  // The check box's three states map to three marks; the caption and its side come from
  // MarkedCaption.
  P.MarkedCaption(check, Mark(check.State()), check.Alignment());
}

// ---- combo boxes ---------------------------------------------------------------------

// The box is an underlined field with a ▼ at its right end.
void PaintComboBox(TCellPainter& P, TControl& Control) {
  auto& combo = static_cast<TCustomComboBox&>(Control);
  const TRect cells = P.Cells(combo);
  const int row = P.MiddleRow(combo);
  // A disabled combo box shows on clBtnFace instead of its own colour.
  TCellStyle style = P.TextStyle(combo, combo.ShownEnabled() ? combo.Color() : clBtnFace);
  style.Underline = true;
  TCellGrid& g = P.Grid();
  g.Fill({cells.Left, row, cells.Right, row + 1}, U' ', style);
  g.Put(cells.Right - 1, row, U'▼', P.Style(clBtnText, clBtnFace));
  const TRect button = combo.ButtonRect();
  // The arrow cell sends its click to the middle of the button's pixel rectangle, so it acts as a
  // click on the button itself.
  P.TargetPixel(cells.Right - 1, row, combo, {(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2});
  const TRect text{cells.Left, row, cells.Right - 1, row + 1};
  // A drop-down list cannot be typed into: its whole text is highlighted while focused and clipped
  // to the field, leaving the arrow cell alone.
  if (combo.Style() == csDropDownList) {
    const TCellStyle shown = P.Focused(combo) ? P.Highlighted() : style;
    g.Fill(text, U' ', shown);
    const TRect saved = g.SetClip(Intersect(g.Clip(), text));
    g.Text(text.Left, row, combo.Text(), shown);
    g.SetClip(saved);
    return;
  }
  // The pixel origin shifts left by the horizontal scroll, and its Y is the middle of the client
  // area, so clicks land on the characters shown.
  EditRun(P, combo, text, row, 0, combo.Text().size(), {1 - combo.ScrollX(), combo.ClientHeight() / 2}, style, true);
}

// The list drops down as a box of one row an item below the combo box's
// row (above it when there is no room), over whatever is there.
void PaintComboDropDown(TCellPainter& P, TControl& Control) {
  auto& drop = static_cast<TComboBoxDropDown&>(Control);
  TCustomComboBox& combo = drop.Combo();
  TCellGrid& g = P.Grid();
  const TRect box = P.Cells(combo);
  const int comboRow = P.MiddleRow(combo);
  // Pixel rows minus the two border pixels, divided by the item height: a list 82 pixels high with
  // 16-pixel items gives 5 rows, never fewer than 1.
  const int rows = std::max(1, (drop.ListRect().Height() - 2) / combo.ItemHeight());
  const TRect client = P.Mapping().ClientCells(P.Form());
  // Follows the side the pixel layout chose for the list rather than deciding again from the cell
  // grid.
  const bool below = drop.ListRect().Top >= combo.ClientOriginInForm().Y;
  int top = below ? comboRow + 1 : comboRow - rows - 2;
  // Keeps the frame inside the client area: with client rows 2 to 20 and 5 rows, a top of 18
  // becomes 13; a client too short pins it to the top.
  top = std::clamp(top, client.Top, std::max(client.Top, client.Bottom - rows - 2));
  // At least four cells wide, enough for the border and an item's first characters.
  const TRect frame{box.Left, top, std::max(box.Right, box.Left + 4), top + rows + 2};
  const TCellStyle text = P.TextStyle(combo, combo.Color());
  g.Fill(frame, U' ', text);
  g.Box(frame, P.Style(clWindowFrame, combo.Color()), P.Style(clWindowFrame, combo.Color()));
  const int count = combo.Items()->Count();
  // The item under the mouse is highlighted, otherwise the current selection.
  const int hot = drop.HotIndex() >= 0 ? drop.HotIndex() : combo.ItemIndex();
  for (int n = 0; n < rows && drop.TopIndex() + n < count; ++n) {
    const int index = drop.TopIndex() + n, row = frame.Top + 1 + n;
    const TCellStyle style = index == hot ? P.Highlighted() : text;
    const TRect line{frame.Left + 1, row, frame.Right - 1, row + 1};
    g.Fill(line, U' ', style);
    const TRect saved = g.SetClip(Intersect(g.Clip(), line));
    g.Text(line.Left, row, combo.Items()->Strings(index), style);
    g.SetClip(saved);
    const TRect item = drop.ItemRect(index);
    for (int col = line.Left; col < line.Right; ++col)
      P.TargetPixel(col, row, drop, {item.Left + 2, (item.Top + item.Bottom) / 2});
  }
  // Scroll arrows appear only when the items outnumber the rows; their clicks go 3 pixels inside
  // the list's top right and bottom right corners.
  if (count > rows) {
    g.Put(frame.Right - 2, frame.Top + 1, U'▲', P.Style(clBtnText, clBtnFace));
    g.Put(frame.Right - 2, frame.Bottom - 2, U'▼', P.Style(clBtnText, clBtnFace));
    const TRect list = drop.ListRect();
    P.TargetPixel(frame.Right - 2, frame.Top + 1, drop, {list.Right - 3, list.Top + 2});
    P.TargetPixel(frame.Right - 2, frame.Bottom - 2, drop, {list.Right - 3, list.Bottom - 3});
  }
}

// ---- memos ---------------------------------------------------------------------------

// A memo is a box of its rows, scrolled to its top line.
void PaintMemo(TCellPainter& P, TControl& Control) {
  auto& memo = static_cast<TMemo&>(Control);
  TRect cells = P.Cells(memo);
  TCellGrid& g = P.Grid();
  const TCellStyle text = P.TextStyle(memo, memo.ShownEnabled() ? memo.Color() : clBtnFace);
  g.Fill(cells, U' ', text);
  // The border is drawn only when there is room for text inside it, and the text area then shrinks
  // by one cell on each side.
  if (memo.BorderStyle() == bsSingle && cells.Width() > 2 && cells.Height() > 2) {
    const TColor back = ParentColor(memo);
    g.Box(cells, P.Style(clBtnShadow, back), P.Style(clBtnHighlight, back));
    cells = {cells.Left + 1, cells.Top + 1, cells.Right - 1, cells.Bottom - 1};
  }
  const std::vector<TMemo::TRow>& rows = memo.Rows();
  const int lineHeight = memo.LineHeight();
  const int caretRow = memo.CaretRow();
  const std::string& all = memo.Text();
  // Paints from the top line down until the cells or the rows run out.
  for (int n = 0; n < cells.Height() && memo.TopLine() + n < static_cast<int>(rows.size()); ++n) {
    const int index = memo.TopLine() + n;
    const TMemo::TRow& row = rows[static_cast<std::size_t>(index)];
    const TRect line{cells.Left, cells.Top + n, cells.Right, cells.Top + n + 1};
    const TRect saved = g.SetClip(Intersect(g.Clip(), line));
    const int left = memo.RowLeft(std::string_view(all).substr(row.Start, row.End - row.Start));
    EditRun(P, memo, line, line.Top, row.Start, row.End, {left, 1 + n * lineHeight + lineHeight / 2}, text,
            index == caretRow);
    g.SetClip(saved);
  }
}

// ---- group boxes, static text, check list boxes --------------------------------------

void PaintGroupBox(TCellPainter& P, TControl& Control) {
  auto& group = static_cast<TGroupBox&>(Control);
  const TRect cells = P.Cells(group);
  const TCellStyle style = P.TextStyle(group, group.Color());
  P.Grid().Fill(cells, U' ', style);
  // The box needs at least three columns and two rows.
  if (cells.Width() > 2 && cells.Height() > 1)
    P.Grid().Box(cells, P.Style(clBtnShadow, group.Color()), P.Style(clBtnShadow, group.Color()));
  if (!group.Caption().empty()) {
    // The caption is written into the top border from the third cell, clipped to stop short of the
    // corners, then framed by a blank cell on each side; the right blank goes at the column
    // Caption returns.
    const TRect saved = P.Grid().SetClip(Intersect(P.Grid().Clip(), {cells.Left + 1, cells.Top, cells.Right - 1, cells.Top + 1}));
    const int end = P.Caption(cells.Left + 2, cells.Top, group.Caption(), style);
    P.Grid().Put(cells.Left + 1, cells.Top, U' ', style);
    P.Grid().Put(end, cells.Top, U' ', style);
    P.Grid().SetClip(saved);
  }
}

void PaintStaticText(TCellPainter& P, TControl& Control) {
  auto& text = static_cast<TStaticText&>(Control);
  const TRect cells = P.Cells(text);
  const TCellStyle style = P.TextStyle(text, text.Color());
  P.Grid().Fill(cells, U' ', style);
  // Centring uses the length of DisplayText in characters: text 6 characters long in 20 cells
  // starts 7 cells in.
  const int width = Length(text.DisplayText());
  int col = cells.Left;
  if (text.Alignment() == taCenter) col = cells.Left + (cells.Width() - width) / 2;
  if (text.Alignment() == taRightJustify) col = cells.Right - width;
  P.Caption(col, P.MiddleRow(text), text.Caption(), style, text.ShowAccelChar());
}

// The list box's look with "[x] " before each line; the mark takes the click
// that toggles it.
void PaintCheckListBox(TCellPainter& P, TControl& Control) {
  auto& list = static_cast<TCheckListBox&>(Control);
  TRect cells = P.Cells(list);
  TCellGrid& g = P.Grid();
  const TCellStyle text = P.TextStyle(list, list.Color());
  g.Fill(cells, U' ', text);
  if (list.BorderStyle() == bsSingle && cells.Width() > 2 && cells.Height() > 2) {
    const TColor back = ParentColor(list);
    g.Box(cells, P.Style(clBtnShadow, back), P.Style(clBtnHighlight, back));
    cells = {cells.Left + 1, cells.Top + 1, cells.Right - 1, cells.Bottom - 1};
  }
  const int count = list.Items()->Count();
  // The lines shown are the fewer of the rows inside the box and the items that fit the client
  // area's pixel height.
  const int lines = std::min(cells.Height(), std::max(1, list.ClientHeight() / std::max(1, list.ItemHeight())));
  const bool focused = P.Focused(list);
  for (int n = 0; n < lines && list.TopIndex() + n < count; ++n) {
    const int index = list.TopIndex() + n, row = cells.Top + n;
    // The selected item is highlighted only while focused; otherwise it is set off in the font's
    // colour on clBtnFace.
    TCellStyle style = index == list.ItemIndex() ? (focused ? P.Highlighted() : P.Style(list.Font()->Color(), clBtnFace)) : text;
    const TRect saved = g.SetClip(Intersect(g.Clip(), {cells.Left, row, cells.Right, row + 1}));
    // The mark keeps the plain text style; the item's style starts at the fourth cell and its text
    // at the fifth, after a blank cell.
    g.Text(cells.Left, row, Mark(list.State(index)), text);
    g.Fill({cells.Left + 3, row, cells.Right, row + 1}, U' ', style);
    g.Text(cells.Left + 4, row, list.Items()->Strings(index), style);
    g.SetClip(saved);
    const TRect item = list.ItemRect(index);
    const int middle = (item.Top + item.Bottom) / 2;
    for (int col = cells.Left; col < cells.Right; ++col)
      P.TargetPixel(col, row, list, {col < cells.Left + 3 ? 2 : TCheckListBox::kCheckWidth + 8, middle});
  }
}

// A static object whose constructor registers every look here before the program runs; descendants
// without a look of their own use the nearest registered ancestor's.
struct TRegistration {
  TRegistration() {
    RegisterCellPaint(TCheckBox::StaticClass(), PaintCheckBox);
    RegisterCellPaint(TCustomComboBox::StaticClass(), PaintComboBox);
    RegisterCellPaint(TComboBoxDropDown::StaticClass(), PaintComboDropDown);
    RegisterCellPaint(TMemo::StaticClass(), PaintMemo);
    RegisterCellPaint(TGroupBox::StaticClass(), PaintGroupBox);
    RegisterCellPaint(TStaticText::StaticClass(), PaintStaticText);
    RegisterCellPaint(TCheckListBox::StaticClass(), PaintCheckListBox);
  }
} registration;

}  // namespace

}  // namespace vcl
