#include "platform/display/TerminalPaint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/Utf8.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Utf8Text.h"

namespace vcl {

// ---- mapping pixels to cells -------------------------------------------------------

namespace {

int Nearest(double Value) { return static_cast<int>(std::floor(Value + 0.5)); }
int CellsFor(int Pixels, double Scale) { return std::max(1, static_cast<int>(std::ceil(Pixels / Scale - 1e-9))); }

TRect Intersect(TRect A, TRect B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
}

// The control's bounds in the coordinates of its form's client area.
TRect BoundsInForm(const TControl& Control) {
  if (!Control.Parent()) return Control.ClientRect();
  TPoint origin = Control.Parent()->ClientOriginInForm();
  return Bounds(origin.X + Control.Left(), origin.Y + Control.Top(), Control.Width(), Control.Height());
}

}  // namespace

int TCellMapping::Col(int X) const { return Origin.X + Nearest(X / ScaleX); }
int TCellMapping::Row(int Y) const { return Origin.Y + Nearest(Y / ScaleY); }

TRect TCellMapping::Cells(TRect Pixels) const {
  int left = Col(Pixels.Left), top = Row(Pixels.Top);
  return {left, top, std::max(Col(Pixels.Right), left + 1), std::max(Row(Pixels.Bottom), top + 1)};
}

int TCellMapping::MiddleRow(int Top, int Height) const {
  return Origin.Y + static_cast<int>(std::floor((Top + Height / 2.0) / ScaleY));
}

TPoint TCellMapping::PixelAt(int Col, int Row) const {
  return {static_cast<int>((Col - Origin.X + 0.5) * ScaleX), static_cast<int>((Row - Origin.Y + 0.5) * ScaleY)};
}

TRect TCellMapping::ClientCells(const TControl& Form) const {
  return Bounds(Origin.X, Origin.Y, CellsFor(Form.ClientWidth(), ScaleX), CellsFor(Form.ClientHeight(), ScaleY));
}

TRect TCellMapping::WindowCells(const TControl& Form) const {
  TRect client = ClientCells(Form);
  return {client.Left - Frame, client.Top - Frame, client.Right + Frame, client.Bottom + Frame};
}

TCellMapping MapFormToCells(const TCustomForm& Form, TSize Size) {
  TCellMapping map;
  map.Frame = Form.BorderStyle() == bsNone ? 0 : 1;
  const int cols = Size.cx - 2 * map.Frame, rows = Size.cy - 2 * map.Frame;
  if (cols > 0) map.ScaleX = std::max(kCellWidth, Form.ClientWidth() / static_cast<double>(cols));
  if (rows > 0) map.ScaleY = std::max(kCellHeight, Form.ClientHeight() / static_cast<double>(rows));
  const int width = CellsFor(Form.ClientWidth(), map.ScaleX) + 2 * map.Frame;
  const int height = CellsFor(Form.ClientHeight(), map.ScaleY) + 2 * map.Frame;
  map.Origin = {std::max(0, (Size.cx - width) / 2) + map.Frame, std::max(0, (Size.cy - height) / 2) + map.Frame};
  return map;
}

// ---- the looks of controls ---------------------------------------------------------

namespace {

std::unordered_map<TClass, TCellPaintFunction>& CellPaints() {
  static std::unordered_map<TClass, TCellPaintFunction> paints;
  return paints;
}

}  // namespace

TCellPaintFunction FindCellPaint(TClass Class) {
  for (TClass c = Class; c; c = c->parent)
    if (auto found = CellPaints().find(c); found != CellPaints().end()) return found->second;
  return nullptr;
}

void RegisterCellPaint(TClass Class, TCellPaintFunction Paint) { CellPaints()[Class] = Paint; }

// ---- the painter -------------------------------------------------------------------

TCellPainter::TCellPainter(TCellGrid& Grid)
    : FGrid(Grid), FTargets(static_cast<std::size_t>(Grid.Cols()) * Grid.Rows()) {}

const TCellTarget& TCellPainter::TargetAt(int Col, int Row) const {
  static const TCellTarget kNone;
  if (Col < 0 || Row < 0 || Col >= FGrid.Cols() || Row >= FGrid.Rows()) return kNone;
  return FTargets[static_cast<std::size_t>(Row) * FGrid.Cols() + Col];
}

TCellTarget& TCellPainter::Cell(int Col, int Row) { return FTargets[static_cast<std::size_t>(Row) * FGrid.Cols() + Col]; }

void TCellPainter::SetTarget(TRect Rect, const TCellTarget& Target) {
  Rect = Intersect(Rect, FGrid.Clip());
  for (int row = Rect.Top; row < Rect.Bottom; ++row)
    for (int col = Rect.Left; col < Rect.Right; ++col)
      Cell(col, row) = Target;
}

void TCellPainter::Target(TRect Rect, TControl& Control) {
  const TRect bounds = BoundsInForm(Control);
  if (bounds.Width() <= 0 || bounds.Height() <= 0) return;
  Rect = Intersect(Rect, FGrid.Clip());
  for (int row = Rect.Top; row < Rect.Bottom; ++row)
    for (int col = Rect.Left; col < Rect.Right; ++col) {
      TPoint p = FMapping.PixelAt(col, row);
      p = {std::clamp(p.X, bounds.Left, bounds.Right - 1), std::clamp(p.Y, bounds.Top, bounds.Bottom - 1)};
      Cell(col, row) = {.Kind = TCellTarget::tkClient, .Form = FForm, .Control = &Control, .Point = p};
    }
}

void TCellPainter::TargetPixel(int Col, int Row, TControl& Control, TPoint Pixel) {
  if (!FGrid.Visible(Col, Row)) return;
  TPoint origin = Control.ClientOriginInForm();
  Cell(Col, Row) = {
      .Kind = TCellTarget::tkClient, .Form = FForm, .Control = &Control, .Point = {origin.X + Pixel.X, origin.Y + Pixel.Y}};
}

TRect TCellPainter::Cells(const TControl& Control) const { return FMapping.Cells(BoundsInForm(Control)); }

int TCellPainter::MiddleRow(const TControl& Control) const {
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
  TColor fore = Control.EnabledInForm() ? Control.Font()->Color() : clGrayText;
  return Style(fore, Background, Control.Font()->Style().Contains(fsBold));
}

bool TCellPainter::Focused(const TControl& Control) const {
  return FActive && FForm && FForm->FocusedControl() == &Control;
}

int TCellPainter::Caption(int Col, int Row, std::string_view Caption, const TCellStyle& Style, bool ShowAccel) {
  if (!ShowAccel) return FGrid.Text(Col, Row, Caption, Style);
  TCellStyle accel = Style;
  accel.Underline = true;
  bool underlined = false;
  std::vector<std::string_view> chars = SplitCharacters(Caption);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // "&x" marks the accelerator x; "&&" is an ampersand.
    bool marked = false;
    if (chars[i] == "&" && i + 1 < chars.size()) marked = chars[++i] != "&";
    Col = FGrid.Text(Col, Row, chars[i], marked && !underlined ? accel : Style);
    underlined = underlined || marked;
  }
  return Col;
}

int TCellPainter::LabelColumn(const TControl& Label, int Col) const {
  auto found = FLabelColumns.find(&Label);
  return found == FLabelColumns.end() ? Col : found->second;
}

void TCellPainter::FlowLabels(const TWinControl& Parent) {
  struct TRun {
    const TLabel* label;
    int start, length;
  };
  std::map<int, std::vector<TRun>> rows;
  for (const TControl* c : Parent.ShownControls()) {
    auto* label = dynamic_cast<const TLabel*>(c);
    if (!label || label->WordWrap() || label->Alignment() != taLeftJustify) continue;
    TRect cells = Cells(*label);
    rows[cells.Top].push_back({label, cells.Left, static_cast<int>(Utf8CodePoints(label->DisplayText()).size())});
  }
  const TRect client = ClientCells(Parent);
  for (auto& [row, runs] : rows) {
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TRun& a, const TRun& b) { return a.label->Left() < b.label->Left(); });
    // Text that runs on from a label without a space of its own gets one.
    for (std::size_t i = 1; i < runs.size(); ++i) {
      const TRun& before = runs[i - 1];
      const std::string& text = before.label->DisplayText();
      const int gap = !text.empty() && text.back() == ' ' ? 0 : 1;
      runs[i].start = std::max(runs[i].start, before.start + before.length + gap);
    }
    int limit = client.Right;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
      run->start = std::max(client.Left, std::min(run->start, limit - run->length));
      limit = run->start;
    }
    for (const TRun& run : runs) FLabelColumns[run.label] = run.start;
  }
}

void TCellPainter::PaintControl(TControl& Control) {
  Target(Cells(Control), Control);
  if (TCellPaintFunction paint = FindCellPaint(Control.ClassType())) paint(*this, Control);
  if (auto* parent = dynamic_cast<TWinControl*>(&Control)) PaintChildren(*parent);
}

void TCellPainter::PaintChildren(TWinControl& Parent) {
  const TRect saved = FGrid.SetClip(Intersect(FGrid.Clip(), ClientCells(Parent)));
  FlowLabels(Parent);
  // Windowed controls lie above the others, as they do on the screen.
  for (TControl* c : Parent.ShownControls())
    if (!dynamic_cast<TWinControl*>(c)) PaintControl(*c);
  for (TControl* c : Parent.ShownControls())
    if (dynamic_cast<TWinControl*>(c)) PaintControl(*c);
  FGrid.SetClip(saved);
}

void TCellPainter::PaintForm(TCustomForm& Form, bool Active) {
  FForm = &Form;
  FActive = Active;
  FMapping = MapFormToCells(Form, {FGrid.Cols(), FGrid.Rows()});
  PaintFrame(Form, Active);
  const TRect client = FMapping.ClientCells(Form);
  const TRect saved = FGrid.SetClip(client);
  FGrid.Fill(client, U' ', Style(Form.Font()->Color(), Form.Color()));
  Target(client, Form);
  if (TCellPaintFunction paint = FindCellPaint(Form.ClassType())) paint(*this, Form);
  PaintChildren(Form);
  FGrid.SetClip(saved);
  FLabelColumns.clear();
}

void TCellPainter::PaintFrame(TCustomForm& Form, bool Active) {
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
  const TRect saved = FGrid.SetClip(Intersect(FGrid.Clip(), {window.Left, window.Top, window.Right - boxesWidth - 1,
                                                              window.Top + 1}));
  FGrid.Text(window.Left + 1, window.Top, Form.Caption(), bar);
  FGrid.SetClip(saved);
  FGrid.Text(window.Right - boxesWidth, window.Top, boxes, bar);
  SetTarget({window.Right - 3, window.Top, window.Right, window.Top + 1},
            boxes.empty() ? TCellTarget{} : TCellTarget{.Kind = TCellTarget::tkCloseBox, .Form = &Form});
}

// ---- menus and message boxes --------------------------------------------------------

void TCellPainter::PaintPopupMenu(const TPopupMenu& Menu, TCustomForm& Form, int Selected) {
  FForm = &Form;
  FMapping = MapFormToCells(Form, {FGrid.Cols(), FGrid.Rows()});
  SetTarget({0, 0, FGrid.Cols(), FGrid.Rows()}, {.Kind = TCellTarget::tkOutsideMenu, .Form = &Form});
  FCursor.reset();  // the menu has the keyboard
  const TMenuItem& items = *Menu.Items();
  std::vector<int> shown;
  int captionWidth = 0, shortcutWidth = 0;
  for (int i = 0; i < items.Count(); ++i) {
    const TMenuItem& item = *items.Items(i);
    if (!item.Visible()) continue;
    shown.push_back(i);
    captionWidth = std::max(captionWidth, static_cast<int>(Utf8CodePoints(StripHotkey(item.Caption())).size()));
    shortcutWidth =
        std::max(shortcutWidth, static_cast<int>(Utf8CodePoints(ShortCutToText(item.ShortCut())).size()));
  }
  const int width = captionWidth + (shortcutWidth ? shortcutWidth + 2 : 0) + 4;
  const int height = static_cast<int>(shown.size()) + 2;
  TPoint at{FMapping.Col(Menu.PopupPoint().X), FMapping.Row(Menu.PopupPoint().Y)};
  at.X = std::max(0, std::min(at.X, FGrid.Cols() - width));
  at.Y = std::max(0, std::min(at.Y, FGrid.Rows() - height));
  const TRect box = Bounds(at.X, at.Y, width, height);
  const TCellStyle normal = Style(clMenuText, clMenu), light = Style(clBtnHighlight, clMenu),
                   dark = Style(clBtnShadow, clMenu);
  FGrid.Fill(box, U' ', normal);
  FGrid.Box(box, light, dark);
  for (std::size_t n = 0; n < shown.size(); ++n) {
    const TMenuItem& item = *items.Items(shown[n]);
    const int row = box.Top + 1 + static_cast<int>(n);
    if (item.IsLine()) {
      FGrid.HorizontalLine(box.Left + 1, box.Right - 1, row, dark);
      FGrid.Put(box.Left, row, U'├', light);
      FGrid.Put(box.Right - 1, row, U'┤', dark);
      continue;
    }
    const bool selected = shown[n] == Selected;
    TCellStyle style = selected ? Style(clHighlightText, clHighlight) : normal;
    if (!item.Enabled()) style.Fore = static_cast<std::uint32_t>(ColorToRGB(clGrayText));
    style.Bold = item.Default();
    const TRect line{box.Left + 1, row, box.Right - 1, row + 1};
    FGrid.Fill(line, U' ', style);
    if (item.Checked()) FGrid.Put(box.Left + 1, row, item.RadioItem() ? U'•' : U'✓', style);
    Caption(box.Left + 3, row, item.Caption(), style);
    std::string shortcut = ShortCutToText(item.ShortCut());
    FGrid.Text(box.Right - 2 - static_cast<int>(Utf8CodePoints(shortcut).size()), row, shortcut, style);
    SetTarget(line, {.Kind = TCellTarget::tkMenuItem, .Form = &Form, .Item = shown[n]});
  }
}

void TCellPainter::PaintMessageBox(const std::string& Title, const std::string& Message) {
  const int maxWidth = std::max(10, FGrid.Cols() - 4);
  std::vector<std::string> lines = WrapText(Message, std::min(maxWidth - 4, 60));
  int width = std::max(static_cast<int>(Utf8CodePoints(Title).size()) + 6, 20);
  for (const std::string& line : lines) width = std::max(width, static_cast<int>(Utf8CodePoints(line).size()) + 4);
  width = std::min(width, maxWidth);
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
  SetTarget({0, 0, FGrid.Cols(), FGrid.Rows()}, {.Kind = TCellTarget::tkMessageBox});
  FCursor.reset();
}

// ---- text ----------------------------------------------------------------------------

std::vector<std::string> WrapText(std::string_view Text, int Width) {
  std::vector<std::string> lines;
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
    std::size_t end = std::min(newline == std::u32string::npos ? text.size() : newline, start + Width);
    if (end < text.size() && text[end] != U'\n' && text[end] != U' ') {
      std::size_t space = text.rfind(U' ', end);
      if (space != std::u32string::npos && space > start) end = space;
    }
    std::u32string_view line(text.data() + start, end - start);
    while (!line.empty() && line.back() == U' ') line.remove_suffix(1);
    lines.push_back(utf8(line));
    start = end;
    while (start < text.size() && text[start] == U' ') ++start;
    if (start < text.size() && text[start] == U'\n') ++start;
  }
  return lines;
}

}  // namespace vcl
