/*
 * Paints forms, menus and message boxes into a grid of character cells, and records for each cell
 * what a click on it reaches. MapFormToCells fits a form's client area, given in pixels, to the
 * grid and centres it. TCellPainter uses that mapping to draw the frame and menu bar, fill the
 * client area, and then walk the controls. Each control goes to the paint function registered for
 * its class or for its nearest registered ancestor. Before painting a parent's children, the
 * painter works out label columns and stacked radio rows, which paint functions read back through
 * LabelColumn and MiddleRow. PaintOpenMenus finds the open title's column from the menu bar
 * targets that PaintForm left. Popup menus and message boxes take over the targets of the whole
 * grid.
 */
#include "platform/display/TerminalPaint.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <unordered_map>

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Utf8Text.h"

namespace vcl {

// ---- mapping pixels to cells -------------------------------------------------------

namespace {

// Rounds halves up: 2.5 gives 3 and -2.5 gives -2.
int Nearest(double Value) { return static_cast<int>(std::floor(Value + 0.5)); }
// The number of cells needed to cover Pixels, at least one. The small tolerance keeps an exact
// multiple, such as 80 pixels at scale 8, at 10 cells rather than 11 after floating-point error.
int CellsFor(int Pixels, double Scale) { return std::max(1, static_cast<int>(std::ceil(Pixels / Scale - 1e-9))); }

// The result can be empty or inverted when A and B don't overlap. Loops over it then run no times.
TRect Intersect(TRect A, TRect B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}

// The control's bounds in the coordinates of its form's client area.
TRect BoundsInForm(const TControl& Control) {
  // A control without a parent is the form itself, whose bounds are its client area.
  if (!Control.Parent()) return Control.ClientRect();
  TPoint origin = Control.Parent()->ClientOriginInForm();
  return Bounds(origin.X + Control.Left(), origin.Y + Control.Top(), Control.Width(), Control.Height());
}

}  // namespace

int TCellMapping::Col(int X) const { return Origin.X + Nearest(X / ScaleX); }
int TCellMapping::Row(int Y) const { return Origin.Y + Nearest(Y / ScaleY); }

// Rounding both edges can shrink a small control to nothing, so the result is kept at least one
// cell wide and tall. At ScaleX 8, pixels 20 to 24 round to columns 3 and 3, and Right becomes 4,
// plus the origin.
TRect TCellMapping::Cells(TRect Pixels) const {
  int left = Col(Pixels.Left), top = Row(Pixels.Top);
  return {left, top, std::max(Col(Pixels.Right), left + 1), std::max(Row(Pixels.Bottom), top + 1)};
}

// Rounds down rather than to nearest. Top 30 and Height 21 at ScaleY 16 give (30 + 10.5) / 16 =
// 2.53, which is row 2 past the origin.
int TCellMapping::MiddleRow(int Top, int Height) const {
  return Origin.Y + static_cast<int>(std::floor((Top + Height / 2.0) / ScaleY));
}

// The pixel at the centre of a cell, going the other way from Col and Row.
TPoint TCellMapping::PixelAt(int Col, int Row) const {
  return {static_cast<int>((Col - Origin.X + 0.5) * ScaleX), static_cast<int>((Row - Origin.Y + 0.5) * ScaleY)};
}

TRect TCellMapping::ClientCells(const TControl& Form) const {
  return Bounds(Origin.X, Origin.Y, CellsFor(Form.ClientWidth(), ScaleX), CellsFor(Form.ClientHeight(), ScaleY));
}

// The frame adds a cell on every side, and the menu bar adds a row above the client area.
TRect TCellMapping::WindowCells(const TControl& Form) const {
  TRect client = ClientCells(Form);
  return {client.Left - Frame, client.Top - Frame - MenuRows, client.Right + Frame, client.Bottom + Frame};
}

TCellMapping MapFormToCells(const TCustomForm& Form, TSize Size) {
  TCellMapping map;
  map.Frame = Form.BorderStyle() == bsNone ? 0 : 1;
  map.MenuRows = Form.MenuBarHeight() > 0 ? 1 : 0;
  // The cells left for the client area once the frame and menu bar are taken off.
  const int cols = Size.cx - 2 * map.Frame, rows = Size.cy - 2 * map.Frame - map.MenuRows;
  // At least kCellWidth pixels per cell. A client area too wide for the terminal raises the scale,
  // so the form shrinks to fit. With no room left, the scale keeps its default.
  if (cols > 0) map.ScaleX = std::max(kCellWidth, Form.ClientWidth() / static_cast<double>(cols));
  if (rows > 0) map.ScaleY = std::max(kCellHeight, Form.ClientHeight() / static_cast<double>(rows));
  const int width = CellsFor(Form.ClientWidth(), map.ScaleX) + 2 * map.Frame;
  const int height = CellsFor(Form.ClientHeight(), map.ScaleY) + 2 * map.Frame + map.MenuRows;
  // Centres the window and then moves Origin to the client area's top-left. A 42-cell window with
  // a frame in 80 columns starts at column 19, and its client area at column 20.
  map.Origin = {std::max(0, (Size.cx - width) / 2) + map.Frame,
                std::max(0, (Size.cy - height) / 2) + map.Frame + map.MenuRows};
  return map;
}

// ---- the looks of controls ---------------------------------------------------------

namespace {

// Built on first use, so registrations made before main don't depend on the order in which static
// objects are initialised.
std::unordered_map<TClass, TCellPaintFunction>& CellPaints() {
  static std::unordered_map<TClass, TCellPaintFunction> paints;
  return paints;
}

}  // namespace

TCellPaintFunction FindCellPaint(TClass Class) {
  // Walks up the class chain, so a class without its own paint function uses its nearest
  // ancestor's. The result is nullptr when none is registered, and the control then draws nothing
  // of its own.
  for (TClass c = Class; c; c = c->parent)
    if (auto found = CellPaints().find(c); found != CellPaints().end()) return found->second;
  return nullptr;
}

// A second registration for the same class replaces the first.
void RegisterCellPaint(TClass Class, TCellPaintFunction Paint) { CellPaints()[Class] = Paint; }

// ---- the painter -------------------------------------------------------------------

TCellPainter::TCellPainter(TCellGrid& Grid)
    : FGrid(Grid), FTargets(static_cast<std::size_t>(Grid.Cols()) * Grid.Rows()) {}

// Outside the grid, a click reaches the empty target.
const TCellTarget& TCellPainter::TargetAt(int Col, int Row) const {
  static const TCellTarget kNone;
  if (Col < 0 || Row < 0 || Col >= FGrid.Cols() || Row >= FGrid.Rows()) return kNone;
  return FTargets[static_cast<std::size_t>(Row) * FGrid.Cols() + Col];
}

// No bounds check here: every caller clips to the grid's clip rectangle first.
TCellTarget& TCellPainter::Cell(int Col, int Row) { return FTargets[static_cast<std::size_t>(Row) * FGrid.Cols() + Col]; }

void TCellPainter::SetTarget(TRect Rect, const TCellTarget& Target) {
  Rect = Intersect(Rect, FGrid.Clip());
  for (int row = Rect.Top; row < Rect.Bottom; ++row)
    for (int col = Rect.Left; col < Rect.Right; ++col)
      Cell(col, row) = Target;
}

void TCellPainter::Target(TRect Rect, TControl& Control) {
  const TRect bounds = BoundsInForm(Control);
  // A control with no area takes no clicks.
  if (bounds.Width() <= 0 || bounds.Height() <= 0) return;
  Rect = Intersect(Rect, FGrid.Clip());
  for (int row = Rect.Top; row < Rect.Bottom; ++row)
    for (int col = Rect.Left; col < Rect.Right; ++col) {
      // Each cell stores the pixel at its centre, clamped into the control. A cell that rounding
      // placed just outside the control's pixels therefore still reports a point inside it.
      TPoint p = FMapping.PixelAt(col, row);
      p = {std::clamp(p.X, bounds.Left, bounds.Right - 1), std::clamp(p.Y, bounds.Top, bounds.Bottom - 1)};
      Cell(col, row) = {.Kind = TCellTarget::tkClient, .Form = FForm, .Control = &Control, .Point = p};
    }
}

// Points one cell at a given pixel of Control's client area, converted to form coordinates. Cells
// outside the clip are left alone.
void TCellPainter::TargetPixel(int Col, int Row, TControl& Control, TPoint Pixel) {
  if (!FGrid.Visible(Col, Row)) return;
  TPoint origin = Control.ClientOriginInForm();
  Cell(Col, Row) = {
      .Kind = TCellTarget::tkClient, .Form = FForm, .Control = &Control, .Point = {origin.X + Pixel.X, origin.Y + Pixel.Y}};
}

TRect TCellPainter::Cells(const TControl& Control) const { return FMapping.Cells(BoundsInForm(Control)); }

// A radio button moved by StackLines keeps that row. Other controls use the middle of their
// bounds.
int TCellPainter::MiddleRow(const TControl& Control) const {
  if (auto stacked = FLineRows.find(&Control); stacked != FLineRows.end()) return stacked->second;
  TRect bounds = BoundsInForm(Control);
  return FMapping.MiddleRow(bounds.Top, bounds.Height());
}

TRect TCellPainter::ClientCells(const TControl& Control) const {
  TPoint origin = Control.ClientOriginInForm();
  return FMapping.Cells(Bounds(origin.X, origin.Y, Control.ClientWidth(), Control.ClientHeight()));
}

TCellStyle TCellPainter::Style(TColor Fore, TColor Back, bool Bold) const {
  return {static_cast<std::uint32_t>(ColorToRGB(Fore)), static_cast<std::uint32_t>(ColorToRGB(Back)), Bold, false};
}

TCellStyle TCellPainter::TextStyle(const TControl& Control, TColor Background) const {
  // A disabled control's text is drawn in clGrayText, whatever its font colour.
  TColor fore = Control.ShownEnabled() ? Control.Font()->Color() : clGrayText;
  return Style(fore, Background, Control.Font()->Style().Contains(fsBold));
}

// With taRightJustify, the mark comes first and the caption starts four columns in. Otherwise the
// mark follows the caption, at least one column after it, aiming for the control's last three
// columns. The caption is highlighted while the control has the focus.
void TCellPainter::MarkedCaption(const TControl& Control, std::string_view Mark, TAlignment Alignment) {
  const TRect cells = Cells(Control);
  const int row = MiddleRow(Control);
  const TCellStyle style = TextStyle(Control, Control.Color());
  const TCellStyle caption = Focused(Control) ? Highlighted() : style;
  if (Alignment == taRightJustify) {
    Grid().Text(cells.Left, row, Mark, style);
    Caption(cells.Left + 4, row, Control.Caption(), caption);
  } else {
    const int end = Caption(cells.Left, row, Control.Caption(), caption);
    Grid().Text(std::max(end + 1, cells.Right - 3), row, Mark, style);
  }
}

// Only the form painted as active shows a focus.
bool TCellPainter::Focused(const TControl& Control) const {
  return FActive && FForm && FForm->FocusedControl() == &Control;
}

// Returns the column just after the last character drawn.
int TCellPainter::Caption(int Col, int Row, std::string_view Caption, const TCellStyle& Style, bool ShowAccel) {
  if (!ShowAccel) return FGrid.Text(Col, Row, Caption, Style);
  TCellStyle accel = Style;
  accel.Underline = true;
  bool underlined = false;
  std::vector<std::string_view> chars = SplitCharacters(Caption);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // "&x" marks the accelerator x; "&&" is an ampersand.
    bool marked = false;
    // "Save &As" draws "Save As" with the A underlined, and "A&&B" draws "A&B". A trailing lone
    // "&" is drawn as it stands. Only the first marked character is underlined.
    if (chars[i] == "&" && i + 1 < chars.size()) marked = chars[++i] != "&";
    Col = FGrid.Text(Col, Row, chars[i], marked && !underlined ? accel : Style);
    underlined = underlined || marked;
  }
  return Col;
}

// Falls back to Col for a label that FlowLabels did not place.
int TCellPainter::LabelColumn(const TControl& Label, int Col) const {
  auto found = FLabelColumns.find(&Label);
  return found == FLabelColumns.end() ? Col : found->second;
}

// Spreads the left-justified, single-line labels that share a top row along that row, so that
// their texts follow one another in order without touching.
void TCellPainter::FlowLabels(const TWinControl& Parent) {
  struct TRun {
    const TLabel* label;
    int start, length;
  };
  std::map<int, std::vector<TRun>> rows;
  for (const TControl* c : Parent.ShownControls()) {
    auto* label = dynamic_cast<const TLabel*>(c);
    // Wrapped labels and labels with another alignment keep the columns their bounds give them.
    if (!label || label->WordWrap() || label->Alignment() != taLeftJustify) continue;
    TRect cells = Cells(*label);
    rows[cells.Top].push_back({label, cells.Left, static_cast<int>(Utf8CodePoints(label->DisplayText()).size())});
  }
  const TRect client = ClientCells(Parent);
  for (auto& [row, runs] : rows) {
    // Sorted by pixel Left. The sort is stable, so labels with the same Left keep the order of
    // ShownControls.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TRun& a, const TRun& b) { return a.label->Left() < b.label->Left(); });
    // Text that runs on from a label without a space of its own gets one.
    for (std::size_t i = 1; i < runs.size(); ++i) {
      const TRun& before = runs[i - 1];
      const std::string& text = before.label->DisplayText();
      const int gap = !text.empty() && text.back() == ' ' ? 0 : 1;
      // A label "Name:" at column 2, with length 5, followed by a label at column 6: the second
      // one moves to 2 + 5 + 1 = 8.
      runs[i].start = std::max(runs[i].start, before.start + before.length + gap);
    }
    // Then, from right to left, each run is pulled back so it ends by the client area's right edge
    // or the next run's start. It never goes left of the client area's left edge, which wins when
    // the row is too narrow.
    int limit = client.Right;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      run->start = std::max(client.Left, std::min(run->start, limit - run->length));
      limit = run->start;
    }
    for (const TRun& run : runs) FLabelColumns[run.label] = run.start;
  }
}

// Radio buttons stacked closer than two rows apart take one row after the
// other: rounding each middle to its row on its own would leave a blank row
// between some of them, or put two on one row when rows are taller than they.
void TCellPainter::StackLines(const TWinControl& Parent) {
  std::vector<const TControl*> lines;
  for (const TControl* c : Parent.ShownControls())
    if (dynamic_cast<const TRadioButton*>(c)) lines.push_back(c);
  std::stable_sort(lines.begin(), lines.end(), [](const TControl* a, const TControl* b) { return a->Top() < b->Top(); });
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const TControl& above = *lines[i - 1];
    const TControl& line = *lines[i];
    const bool side = line.Left() < above.Left() + above.Width() && above.Left() < line.Left() + line.Width();
    // Only a lower button that overlaps the one above horizontally, and lies less than two cell
    // heights below it, is stacked. MiddleRow(above) already includes any stacked row, so a chain
    // carries on. Tops 0, 20 and 40 with height 17 at ScaleY 16 have middle rows 0, 1 and 3, and
    // become 0, 1 and 2.
    if (side && line.Top() > above.Top() && line.Top() - above.Top() < 2 * FMapping.ScaleY)
      FLineRows[&line] = MiddleRow(above) + 1;
  }
}

void TCellPainter::PaintControl(TControl& Control) {
  TRect cells = Cells(Control);
  // A control moved to a row of its own takes the clicks of that row only.
  if (auto stacked = FLineRows.find(&Control); stacked != FLineRows.end())
    cells = {cells.Left, stacked->second, cells.Right, stacked->second + 1};
  // Targets are set before the paint function runs, so that the function can refine them, for
  // instance with TargetPixel.
  Target(cells, Control);
  if (TCellPaintFunction paint = FindCellPaint(Control.ClassType())) paint(*this, Control);
  // A windowed control paints its children after itself, so they lie on top of it.
  if (auto* parent = dynamic_cast<TWinControl*>(&Control)) PaintChildren(*parent);
}

void TCellPainter::PaintChildren(TWinControl& Parent) {
  // Children are clipped to the parent's client cells, within any clip already in force. The old
  // clip is restored afterwards.
  const TRect saved = FGrid.SetClip(Intersect(FGrid.Clip(), ClientCells(Parent)));
  // These must run before any child is painted, because paint functions read LabelColumn and
  // MiddleRow.
  FlowLabels(Parent);
  StackLines(Parent);
  // Windowed controls lie above the others, as they do on the screen.
  for (TControl* c : Parent.ShownControls())
    if (!dynamic_cast<TWinControl*>(c)) PaintControl(*c);
  // Painted last, windowed controls overwrite the cells and targets of the controls beneath them.
  for (TControl* c : Parent.ShownControls())
    if (dynamic_cast<TWinControl*>(c)) PaintControl(*c);
  FGrid.SetClip(saved);
}

void TCellPainter::PaintForm(TCustomForm& Form, bool Active) {
  FForm = &Form;
  FActive = Active;
  // Each form is fitted to the whole grid on its own.
  FMapping = MapFormToCells(Form, {FGrid.Cols(), FGrid.Rows()});
  PaintFrame(Form, Active);
  const TRect client = FMapping.ClientCells(Form);
  const TRect saved = FGrid.SetClip(client);
  FGrid.Fill(client, U' ', Style(Form.Font()->Color(), Form.Color()));
  // At first the whole client area reaches the form. Controls painted afterwards overwrite the
  // cells they cover.
  Target(client, Form);
  if (TCellPaintFunction paint = FindCellPaint(Form.ClassType())) paint(*this, Form);
  PaintChildren(Form);
  FGrid.SetClip(saved);
  // The label and line placements belong to this form alone. They are dropped so that none carries
  // over to the next paint.
  FLabelColumns.clear();
  FLineRows.clear();
}

void TCellPainter::PaintMenuBar(TCustomForm& Form) {
  const TMainMenu& menu = *Form.Menu();
  const TRect client = FMapping.ClientCells(Form);
  // The bar is the row just above the client area, inside the frame.
  const TRect bar{client.Left, client.Top - 1, client.Right, client.Top};
  const TCellStyle normal = Style(clMenuText, clMenu);
  FGrid.Fill(bar, U' ', normal);
  // Clears the bar's targets, so its empty part takes no clicks.
  SetTarget(bar, {});
  int col = bar.Left + 1;
  for (int i = 0; i < menu.Items()->Count(); ++i) {
    TMenuItem& item = *menu.Items()->Items(i);
    if (!item.Visible()) continue;
    // The open path's first index counts hidden items too, just as i does.
    const bool selected = !menu.Path().empty() && menu.Path()[0] == i;
    TCellStyle style = selected ? Style(clHighlightText, clHighlight) : normal;
    if (!item.Enabled()) style.Fore = static_cast<std::uint32_t>(ColorToRGB(clGrayText));
    // Each title gets one blank cell on either side, so a title of four characters takes six
    // cells.
    const int width = static_cast<int>(Utf8CodePoints(StripHotkey(item.Caption())).size()) + 2;
    FGrid.Fill({col, bar.Top, col + width, bar.Bottom}, U' ', style);
    Caption(col + 1, bar.Top, item.Caption(), style);
    SetTarget({col, bar.Top, col + width, bar.Bottom}, {.Kind = TCellTarget::tkMainMenu, .Form = &Form, .MenuItem = &item});
    col += width;
  }
}

TRect TCellPainter::PaintMenuBox(const TMenuItem& Items, TPoint At, const TMenuItem* Highlighted, bool MainMenu) {
  std::vector<int> shown;
  int captionWidth = 0, shortcutWidth = 0;
  for (int i = 0; i < Items.Count(); ++i) {
    const TMenuItem& item = *Items.Items(i);
    if (!item.Visible()) continue;
    shown.push_back(i);
    captionWidth = std::max(captionWidth, static_cast<int>(Utf8CodePoints(StripHotkey(item.Caption())).size()));
    shortcutWidth =
        std::max(shortcutWidth, static_cast<int>(Utf8CodePoints(ShortCutToText(item.ShortCut())).size()));
  }
  // Captions of up to 6 characters with a 6-character shortcut give 6 + 8 + 4 = 18 columns, or 20
  // in a main menu, which needs room for the submenu arrow.
  const int width = captionWidth + (shortcutWidth ? shortcutWidth + 2 : 0) + 4 + (MainMenu ? 2 : 0);
  const int height = static_cast<int>(shown.size()) + 2;
  // Kept on the grid: the box moves left or up when it would run off, and to 0 when it is larger
  // than the grid.
  At.X = std::max(0, std::min(At.X, FGrid.Cols() - width));
  At.Y = std::max(0, std::min(At.Y, FGrid.Rows() - height));
  const TRect box = Bounds(At.X, At.Y, width, height);
  const TCellStyle normal = Style(clMenuText, clMenu), light = Style(clBtnHighlight, clMenu),
                   dark = Style(clBtnShadow, clMenu);
  FGrid.Fill(box, U' ', normal);
  FGrid.Box(box, light, dark);
  // In a main menu, the whole box, borders and separators included, targets the menu without an
  // item, so clicks there stay in the menu.
  if (MainMenu) SetTarget(box, {.Kind = TCellTarget::tkMainMenu, .Form = FForm});
  for (std::size_t n = 0; n < shown.size(); ++n) {
    const TMenuItem& item = *Items.Items(shown[n]);
    const int row = box.Top + 1 + static_cast<int>(n);
    // A separator takes a row of its own, with tees joining it to the borders.
    if (item.IsLine()) {
      FGrid.HorizontalLine(box.Left + 1, box.Right - 1, row, dark);
      FGrid.Put(box.Left, row, U'├', light);
      FGrid.Put(box.Right - 1, row, U'┤', dark);
      continue;
    }
    TCellStyle style = &item == Highlighted ? Style(clHighlightText, clHighlight) : normal;
    if (!item.Enabled()) style.Fore = static_cast<std::uint32_t>(ColorToRGB(clGrayText));
    style.Bold = item.Default();
    const TRect line{box.Left + 1, row, box.Right - 1, row + 1};
    FGrid.Fill(line, U' ', style);
    if (item.Checked()) FGrid.Put(box.Left + 1, row, item.RadioItem() ? U'•' : U'✓', style);
    Caption(box.Left + 3, row, item.Caption(), style);
    std::string shortcut = ShortCutToText(item.ShortCut());
    // In a main menu, the shortcut ends two columns further in, leaving room for the arrow.
    const int right = box.Right - 2 - (MainMenu ? 2 : 0);
    FGrid.Text(right - static_cast<int>(Utf8CodePoints(shortcut).size()), row, shortcut, style);
    if (MainMenu && HasSubMenu(item)) FGrid.Put(box.Right - 3, row, U'►', style);
    // Main menu items carry the item itself. Popup items carry their index among all the items,
    // hidden ones counted, which is the same index PaintPopupMenu's Selected uses.
    if (MainMenu)
      SetTarget(line, {.Kind = TCellTarget::tkMainMenu, .Form = FForm, .MenuItem = const_cast<TMenuItem*>(&item)});
    else
      SetTarget(line, {.Kind = TCellTarget::tkMenuItem, .Form = FForm, .Item = shown[n]});
  }
  return box;
}

void TCellPainter::PaintOpenMenus(TCustomForm& Form) {
  const TMainMenu* menu = Form.Menu();
  if (!menu || !menu->Open() || !Form.MenuBarHeight()) return;
  FForm = &Form;
  // Recomputed here, because FMapping may still hold another form's mapping.
  FMapping = MapFormToCells(Form, {FGrid.Cols(), FGrid.Rows()});
  // Below the title's cells, then each submenu beside the item that opens it.
  TPoint at{FMapping.ClientCells(Form).Left, FMapping.ClientCells(Form).Top};
  // Finds the open title's column in the bar row, just above the client area, from the targets
  // PaintMenuBar left. Without them, the box starts at the client area's left edge.
  for (int col = 0; col < FGrid.Cols(); ++col)
    if (TargetAt(col, at.Y - 1).MenuItem == menu->Selected(0)) {
      at.X = col;
      break;
    }
  std::vector<TMenuItem*> menus = menu->OpenMenus();
  for (std::size_t level = 0; level < menus.size(); ++level) {
    const TMenuItem* highlighted = menu->Selected(static_cast<int>(level) + 1);
    TRect box = PaintMenuBox(*menus[level], at, highlighted, true);
    int row = box.Top + 1;
    // Counts the visible items above the highlighted one, separators included, to find its row.
    for (int i = 0; highlighted && i < menus[level]->Count(); ++i) {
      if (menus[level]->Items(i) == highlighted) break;
      if (menus[level]->Items(i)->Visible()) ++row;
    }
    // The next box's top border goes one row up, so its first item lines up with the item that
    // opened it. With nothing highlighted, the next box sits at this box's top.
    at = {box.Right, row - 1};
  }
}

void TCellPainter::PaintFrame(TCustomForm& Form, bool Active) {
  // The menu bar is painted even on a form without a frame.
  if (FMapping.MenuRows > 0) PaintMenuBar(Form);
  if (FMapping.Frame == 0) return;
  const TRect window = FMapping.WindowCells(Form);
  const TCellStyle border = Style(clBtnShadow, clBtnFace);
  FGrid.Box(window, border, border);
  const TCellStyle bar = Style(Active ? clCaptionText : clInactiveCaptionText,
                               Active ? clActiveCaption : clInactiveCaption, true);
  FGrid.Fill({window.Left, window.Top, window.Right, window.Top + 1}, U' ', bar);
  std::string boxes;
  if (Form.BorderIcons().Contains(biSystemMenu)) boxes = Form.BorderIcons().Contains(biHelp) ? "[?][×]" : "[×]";
  const int boxesWidth = static_cast<int>(Utf8CodePoints(boxes).size());
  // The caption is clipped to end one cell before the boxes, so a long caption cannot cover them.
  const TRect saved = FGrid.SetClip(Intersect(FGrid.Clip(), {window.Left, window.Top, window.Right - boxesWidth - 1,
                                                              window.Top + 1}));
  FGrid.Text(window.Left + 1, window.Top, Form.Caption(), bar);
  FGrid.SetClip(saved);
  FGrid.Text(window.Right - boxesWidth, window.Top, boxes, bar);
  // With boxes shown, the last three cells close the form. Without boxes, any target left in those
  // cells is cleared.
  SetTarget({window.Right - 3, window.Top, window.Right, window.Top + 1},
            boxes.empty() ? TCellTarget{} : TCellTarget{.Kind = TCellTarget::tkCloseBox, .Form = &Form});
  // Only "[?][×]" is wider than three cells, and its first three cells take the help target.
  if (boxesWidth > 3)
    SetTarget({window.Right - 6, window.Top, window.Right - 3, window.Top + 1},
              TCellTarget{.Kind = TCellTarget::tkHelpBox, .Form = &Form});
}

// ---- menus and message boxes --------------------------------------------------------

void TCellPainter::PaintPopupMenu(const TPopupMenu& Menu, TCustomForm& Form, int Selected) {
  FForm = &Form;
  FMapping = MapFormToCells(Form, {FGrid.Cols(), FGrid.Rows()});
  // Every cell first reports a click outside the menu. The box's items then overwrite the targets
  // of their own rows.
  SetTarget({0, 0, FGrid.Cols(), FGrid.Rows()}, {.Kind = TCellTarget::tkOutsideMenu, .Form = &Form});
  FCursor.reset();  // the menu has the keyboard
  const TMenuItem& items = *Menu.Items();
  // A Selected out of range, such as -1, highlights nothing.
  const TMenuItem* highlighted = Selected >= 0 && Selected < items.Count() ? items.Items(Selected) : nullptr;
  // The popup point is in form pixels and is turned into cells with this form's mapping.
  PaintMenuBox(items, {FMapping.Col(Menu.PopupPoint().X), FMapping.Row(Menu.PopupPoint().Y)}, highlighted, false);
}

void TCellPainter::PaintMessageBox(const std::string& Title, const std::string& Message) {
  // On a grid 80 columns wide, maxWidth is 76 and the text wraps at 60.
  const int maxWidth = std::max(10, FGrid.Cols() - 4);
  std::vector<std::string> lines = WrapText(Message, std::min(maxWidth - 4, 60));
  int width = std::max(static_cast<int>(Utf8CodePoints(Title).size()) + 6, 20);
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(Utf8CodePoints(line).size()) + 4);
  width = std::min(width, maxWidth);
  // Rows, from the top: the title bar on the top border, a blank row, the text, a blank row, the
  // OK button and the bottom border.
  const int height = static_cast<int>(lines.size()) + 5;
  const TRect box = Bounds(std::max(0, (FGrid.Cols() - width) / 2), std::max(0, (FGrid.Rows() - height) / 2), width,
                           height);
  const TCellStyle face = Style(clBtnText, clBtnFace), border = Style(clBtnShadow, clBtnFace),
                   bar = Style(clCaptionText, clActiveCaption, true);
  FGrid.Fill(box, U' ', face);
  FGrid.Box(box, border, border);
  FGrid.Fill({box.Left, box.Top, box.Right, box.Top + 1}, U' ', bar);
  FGrid.Text(box.Left + 1, box.Top, Title, bar);
  for (std::size_t i = 0; i < lines.size(); ++i) FGrid.Text(box.Left + 2, box.Top + 2 + static_cast<int>(i), lines[i], face);
  const std::string ok = "[  OK  ]";
  TCellStyle button = face;
  button.Bold = true;
  FGrid.Text(box.Left + (width - static_cast<int>(ok.size())) / 2, box.Bottom - 2, ok, button);
  // Every cell of the grid targets the box while it is painted.
  SetTarget({0, 0, FGrid.Cols(), FGrid.Rows()}, {.Kind = TCellTarget::tkMessageBox});
  FCursor.reset();
}

// ---- text ----------------------------------------------------------------------------

std::vector<std::string> WrapText(std::string_view Text, int Width) {
  std::vector<std::string> lines;
  // Widths below 1 count as 1, so each line takes at least one character and the loop ends.
  Width = std::max(Width, 1);
  std::u32string text = Utf8CodePoints(Text);
  auto utf8 = [](std::u32string_view s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
  };
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t newline = text.find(U'\n', start);
    // A line ends at the next newline or after Width code points, whichever comes first.
    std::size_t end = std::min(newline == std::u32string::npos ? text.size() : newline, start + Width);
    // When the cut falls inside a word, the line ends at the last space after its start instead,
    // and a word longer than Width is cut where it stands. "hello world" at width 8: text[8] is
    // 'r' and the last space is at 5, so the lines are "hello" and "world".
    if (end < text.size() && text[end] != U'\n' && text[end] != U' ') {
      std::size_t space = text.rfind(U' ', end);
      if (space != std::u32string::npos && space > start) end = space;
    }
    std::u32string_view line(text.data() + start, end - start);
    while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
    lines.push_back(utf8(line));
    start = end;
    while (start < text.size() && text[start] == U' ') ++start;
    // One newline ends the line, and a second one gives an empty line: "a\n\nb" gives "a", "" and
    // "b". Empty text gives no lines.
    if (start < text.size() && text[start] == U'\n') ++start;
  }
  return lines;
}

// ---- shots in cells ------------------------------------------------------------

bool IsCellsShot(std::string_view FileName) { return FileName.ends_with(".txt"); }

void SaveFormAsCells(TCustomForm& Form, const std::string& FileName, TSize Size) {
  TCellGrid grid(Size.cx, Size.cy);
  // The form is painted as active only when it is the screen's active form.
  TCellPainter(grid).PaintForm(Form, Screen && Screen->ActiveForm() == &Form);
  std::ofstream file(FileName, std::ios::binary);
  file << grid.ToText();
  file.close();
  // Checked after close, so that a failure in the write or the final flush is reported, with
  // errno's text.
  if (!file) throw EInvalidOperation("Cannot write " + FileName + ": " + std::strerror(errno));
}

}  // namespace vcl
