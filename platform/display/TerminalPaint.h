#pragma once
// Forms in character cells: the same control tree the painter draws in
// pixels, mapped to a terminal's grid so that the layout keeps its shape. A
// form's pixels are scaled to cells (about 5×13 pixels a cell, the size of a
// character of the forms' font, larger when the terminal is too small) and
// the form is centred in the terminal.
//
// Each control's look is a paint function registered for its class (the
// nearest registered ancestor's is used otherwise), so a new control brings
// its look without touching the painter. While painting, every cell records
// where a click on it goes, so the display can turn a mouse click into a
// point of the form that lands on the control shown there.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/display/TerminalCells.h"
#include "platform/ui/Forms.h"

namespace vcl {

class TPopupMenu;
class TMenuItem;

// The pixels of a cell at the forms' own scale: the size of a character of
// their 8-point font, so that text takes about the room it takes in pixels.
inline constexpr double kCellWidth = 5;
inline constexpr double kCellHeight = 13;

// How the pixels of a form's client area map to cells.
struct TCellMapping {
  double ScaleX = kCellWidth;  // pixels a cell
  double ScaleY = kCellHeight;
  TPoint Origin;  // the cell of the client area's top left pixel
  int Frame = 1;  // cells of the window frame around the client area
  int MenuRows = 0;  // the menu bar's row above the client area, inside the frame

  int Col(int X) const;  // the cell edge nearest to a pixel edge
  int Row(int Y) const;
  TRect Cells(TRect Pixels) const;
  // The row of a control one line high: the one its middle falls on.
  int MiddleRow(int Top, int Height) const;
  // The pixel in the middle of a cell.
  TPoint PixelAt(int Col, int Row) const;
  // The client area and the whole window, frame included.
  TRect ClientCells(const TControl& Form) const;
  TRect WindowCells(const TControl& Form) const;
};

// The smallest scale at which the form fits a terminal of Size cells, centred.
TCellMapping MapFormToCells(const TCustomForm& Form, TSize Size);

// What a click on a cell does.
struct TCellTarget {
  enum TKind { tkNone, tkClient, tkCloseBox, tkHelpBox, tkMenuItem, tkOutsideMenu, tkMessageBox, tkMainMenu };
  TKind Kind = tkNone;
  TCustomForm* Form = nullptr;
  TControl* Control = nullptr;  // tkClient: the control shown there
  TPoint Point{};               // tkClient: where in the form's client area
  int Item = -1;  // tkMenuItem: the index among the menu's items
  TMenuItem* MenuItem = nullptr;  // tkMainMenu: a title of the menu bar or an item of a menu open below it
};

class TCellPainter;
using TCellPaintFunction = void (*)(TCellPainter& Painter, TControl& Control);

// Registers the look of a class of controls (and of its descendants without one of their own).
void RegisterCellPaint(TClass Class, TCellPaintFunction Paint);
// The look of the class or of its nearest ancestor that has one; null when none has.
TCellPaintFunction FindCellPaint(TClass Class);

// A script's `shot NAME.txt`: the form as the terminal display shows it in a
// terminal of Size cells, written as lines of text.
bool IsCellsShot(std::string_view FileName);
void SaveFormAsCells(TCustomForm& Form, const std::string& FileName, TSize Size = {80, 24});

// Paints forms, an open popup menu and a message box into a grid.
class TCellPainter {
public:
  explicit TCellPainter(TCellGrid& Grid);

  // Paints the form, frame and controls, at its place for this grid's size.
  void PaintForm(TCustomForm& Form, bool Active);
  // The visible items of an open menu, Selected highlighted, at its popup point.
  void PaintPopupMenu(const TPopupMenu& Menu, TCustomForm& Form, int Selected);
  // The menus open below the form's menu bar (painted with the form already).
  void PaintOpenMenus(TCustomForm& Form);
  // A message box in the middle of the grid, with an OK button.
  void PaintMessageBox(const std::string& Title, const std::string& Message);

  const TCellTarget& TargetAt(int Col, int Row) const;
  // Where the terminal's cursor belongs (the caret of a focused edit box).
  std::optional<TPoint> Cursor() const { return FCursor; }

  // ---- for paint functions -------------------------------------------------
  TCellGrid& Grid() { return FGrid; }
  const TCellMapping& Mapping() const { return FMapping; }
  TCustomForm& Form() const { return *FForm; }
  // The control's bounds in cells.
  TRect Cells(const TControl& Control) const;
  TRect ClientCells(const TControl& Control) const;
  // The row of a control one line high: the one its middle falls on, or
  // the row after the one above it in a stack of radio buttons.
  int MiddleRow(const TControl& Control) const;
  // The style of text in the control's font on a background colour.
  TCellStyle TextStyle(const TControl& Control, TColor Background) const;
  TCellStyle Style(TColor Fore, TColor Back, bool Bold = false) const;
  // A selected line's or a focused caption's colours.
  TCellStyle Highlighted() const { return Style(clHighlightText, clHighlight); }
  // Whether the control has the focus of the active form.
  bool Focused(const TControl& Control) const;
  // A caption with its accelerator underlined; returns the column after it.
  int Caption(int Col, int Row, std::string_view Caption, const TCellStyle& Style, bool ShowAccel = true);
  // A check or radio mark and the control's caption on its middle row: the
  // mark on the left unless the caption is asked to be (taLeftJustify).
  void MarkedCaption(const TControl& Control, std::string_view Mark, TAlignment Alignment);
  // Where a single-line label's text starts: labels that would run into each
  // other on a row are set one after the other, and text that would leave its
  // parent moves left into it, since characters are wider than the font's.
  int LabelColumn(const TControl& Label, int Col) const;
  void SetCursor(TPoint Cell) { FCursor = Cell; }
  // Clicks on cells of Rect go to the pixel of Control under them (kept inside Control).
  void Target(TRect Rect, TControl& Control);
  // Clicks on a cell go to Pixel, a point of Control's client area.
  void TargetPixel(int Col, int Row, TControl& Control, TPoint Pixel);

private:
  void PaintControl(TControl& Control);
  void PaintChildren(TWinControl& Parent);
  void FlowLabels(const TWinControl& Parent);
  void StackLines(const TWinControl& Parent);
  void PaintFrame(TCustomForm& Form, bool Active);
  void PaintMenuBar(TCustomForm& Form);
  // One menu's box of items at a cell; returns the box.
  TRect PaintMenuBox(const TMenuItem& Items, TPoint At, const TMenuItem* Highlighted, bool MainMenu);
  void SetTarget(TRect Rect, const TCellTarget& Target);
  TCellTarget& Cell(int Col, int Row);

  TCellGrid& FGrid;
  std::vector<TCellTarget> FTargets;
  TCellMapping FMapping;
  TCustomForm* FForm = nullptr;
  bool FActive = false;
  std::optional<TPoint> FCursor;
  std::unordered_map<const TControl*, int> FLabelColumns;
  std::unordered_map<const TControl*, int> FLineRows;  // rows of stacked one-line controls
};

// Lines of at most Width characters, broken between words where it can.
std::vector<std::string> WrapText(std::string_view Text, int Width);

}  // namespace vcl
