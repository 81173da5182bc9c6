// The look of each control in character cells.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "platform/display/TerminalPaint.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Utf8Text.h"

namespace vcl {

namespace {

int Length(std::string_view Utf8) { return static_cast<int>(Utf8CodePoints(Utf8).size()); }

TColor ParentColor(const TControl& Control) { return Control.Parent() ? Control.Parent()->Color() : clBtnFace; }


// Where text of Width columns starts in Cells.
int AlignedColumn(TAlignment Alignment, TRect Cells, int Width) {
  switch (Alignment) {
    case taCenter: return Cells.Left + (Cells.Width() - Width) / 2;
    case taRightJustify: return Cells.Right - Width;
    default: return Cells.Left;
  }
}

// ---- panels and bevels ----------------------------------------------------------

void PaintPanel(TCellPainter& P, TControl& Control) {
  auto& panel = static_cast<TPanel&>(Control);
  const TRect cells = P.Cells(panel);
  P.Grid().Fill(cells, U' ', P.Style(panel.Font()->Color(), panel.Color()));
  const TBevelCut bevel = panel.BevelOuter() != bvNone ? panel.BevelOuter() : panel.BevelInner();
  if (bevel == bvRaised || bevel == bvLowered) {
    const TCellStyle light = P.Style(clBtnHighlight, panel.Color()), dark = P.Style(clBtnShadow, panel.Color());
    P.Grid().Box(cells, bevel == bvRaised ? light : dark, bevel == bvRaised ? dark : light);
  }
  const std::string caption = panel.Caption();
  if (caption.empty()) return;
  const TRect inside{cells.Left + 1, cells.Top, cells.Right - 1, cells.Bottom};
  P.Grid().Text(AlignedColumn(panel.Alignment(), inside, Length(caption)), (cells.Top + cells.Bottom - 1) / 2, caption,
                P.TextStyle(panel, panel.Color()));
}

void PaintBevel(TCellPainter& P, TControl& Control) {
  auto& bevel = static_cast<TBevel&>(Control);
  const TRect cells = P.Cells(bevel);
  const TColor back = ParentColor(bevel);
  const TCellStyle shadow = P.Style(clBtnShadow, back), light = P.Style(clBtnHighlight, back);
  const TCellStyle& first = bevel.Style() == bsLowered ? shadow : light;
  const TCellStyle& second = bevel.Style() == bsLowered ? light : shadow;
  TCellGrid& g = P.Grid();
  // A bevel is a drawn line, never above text: cells are coarser than pixels,
  // and a line a few pixels from a label can fall on the label's row.
  constexpr auto behind = TCellGrid::BehindText;
  switch (bevel.Shape()) {
    case bsBox:
    case bsFrame: g.Box(cells, first, second, behind); break;
    case bsTopLine: g.HorizontalLine(cells.Left, cells.Right, cells.Top, first, behind); break;
    case bsBottomLine: g.HorizontalLine(cells.Left, cells.Right, cells.Bottom - 1, first, behind); break;
    case bsLeftLine: g.VerticalLine(cells.Left, cells.Top, cells.Bottom, first, behind); break;
    case bsRightLine: g.VerticalLine(cells.Right - 1, cells.Top, cells.Bottom, first, behind); break;
    case bsSpacer: break;
  }
}

// ---- text -------------------------------------------------------------------------

// The rows from the top of Cells down to the parent's client edge or the first
// sibling below it in its columns. Scaled down to a terminal, a wrapped text
// takes more rows than the label's pixels give it; it runs on into these
// rather than losing its last lines.
int FreeRowsBelow(const TCellPainter& P, const TControl& Control, TRect Cells) {
  if (!Control.Parent()) return Cells.Height();
  int limit = P.ClientCells(*Control.Parent()).Bottom;
  for (const TControl* sibling : Control.Parent()->ShownControls()) {
    if (sibling == &Control) continue;
    const TRect other = P.Cells(*sibling);
    if (other.Left < Cells.Right && other.Right > Cells.Left && other.Bottom > Cells.Bottom)
      limit = std::min(limit, std::max(Cells.Bottom, other.Top));
  }
  return limit - Cells.Top;
}

void PaintLabel(TCellPainter& P, TControl& Control) {
  auto& label = static_cast<TLabel&>(Control);
  const TRect cells = P.Cells(label);
  const TCellStyle style = P.TextStyle(label, label.Transparent() ? ParentColor(label) : label.Color());
  if (!label.WordWrap()) {
    const int row = label.Layout() == tlTop      ? cells.Top
                    : label.Layout() == tlBottom ? cells.Bottom - 1
                                                 : (cells.Top + cells.Bottom - 1) / 2;
    const int col = AlignedColumn(label.Alignment(), cells, Length(label.DisplayText()));
    P.Caption(P.LabelColumn(label, col), row, label.Caption(), style, label.ShowAccelChar());
    return;
  }
  std::vector<std::string> lines = WrapText(label.DisplayText(), cells.Width());
  // A line cut by the bottom edge still shows its upper part on the screen: here all of it.
  const int rows = std::max(1, static_cast<int>(std::ceil(label.Height() / P.Mapping().ScaleY)));
  const int shown = std::min(static_cast<int>(lines.size()), std::max(rows, FreeRowsBelow(P, label, cells)));
  for (int i = 0; i < shown; ++i)
    P.Grid().Text(AlignedColumn(label.Alignment(), cells, Length(lines[i])), cells.Top + i, lines[i], style);
}

// ---- buttons ----------------------------------------------------------------------

// The caption cut to Columns characters, an ellipsis last, when it is longer:
// "&Start Wiz…". Accelerator marks stay and take no column.
std::string ElideCaption(std::string_view Caption, int Columns) {
  const std::vector<std::string_view> chars = SplitCharacters(Caption);
  auto visibleAt = [&](std::size_t& i) {  // steps over a mark; true when a character is there
    if (chars[i] == "&" && i + 1 < chars.size()) ++i;
    return i < chars.size();
  };
  int visible = 0;
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (visibleAt(i)) ++visible;
  if (visible <= Columns) return std::string(Caption);
  std::string elided;
  int shown = 0;
  for (std::size_t i = 0; i < chars.size() && shown < Columns - 1; ++i) {
    const std::size_t start = i;
    if (!visibleAt(i)) break;
    for (std::size_t k = start; k <= i; ++k) elided += chars[k];
    ++shown;
  }
  return elided + "…";
}

// A button is its caption in brackets across its width: "[ Next > ]".
void PaintButton(TCellPainter& P, TControl& Control) {
  auto& button = static_cast<TButton&>(Control);
  TRect cells = P.Cells(button);
  const int row = P.MiddleRow(button);
  TCellStyle face = P.TextStyle(button, clBtnFace);
  TCellStyle brackets = face;
  brackets.Bold = button.Default() && button.ShownEnabled();
  TCellGrid& g = P.Grid();
  // The whole caption between the brackets, or as much as fits and an ellipsis.
  const std::string caption = ElideCaption(button.Caption(), std::max(1, cells.Width() - 2));
  const int width = Length(StripHotkey(caption));
  // A cell of room on the right keeps buttons side by side apart.
  if (cells.Width() >= width + 6) --cells.Right;
  g.Fill({cells.Left, row, cells.Right, row + 1}, U' ', face);
  g.Put(cells.Left, row, U'[', brackets);
  g.Put(cells.Right - 1, row, U']', brackets);
  const int col = cells.Left + std::max(1, (cells.Width() - width) / 2);
  if (P.Focused(button)) {
    TCellStyle focus = P.Highlighted();
    focus.Bold = face.Bold;
    g.Restyle({col - 1, row, col + width + 1, row + 1}, focus);
    face = focus;
  }
  const TRect saved = g.SetClip({cells.Left + 1, row, cells.Right - 1, row + 1});
  P.Caption(col, row, caption, face);
  g.SetClip(saved);
}

void PaintRadioButton(TCellPainter& P, TControl& Control) {
  auto& radio = static_cast<TRadioButton&>(Control);
  P.MarkedCaption(radio, radio.Checked() ? "(•)" : "( )", radio.Alignment());
}

// ---- edit boxes and lists -------------------------------------------------------------

// An edit box is an underlined field with its text, scrolled to keep the caret in view.
void PaintEdit(TCellPainter& P, TControl& Control) {
  auto& edit = static_cast<TCustomEdit&>(Control);
  const TRect cells = P.Cells(edit);
  const int row = P.MiddleRow(edit);
  const bool enabled = edit.ShownEnabled();
  TCellStyle style = P.TextStyle(edit, enabled ? edit.Color() : clBtnFace);
  style.Underline = true;
  TCellStyle selected = P.Highlighted();
  selected.Underline = true;
  TCellGrid& g = P.Grid();
  g.Fill({cells.Left, row, cells.Right, row + 1}, U' ', style);

  const std::string& text = edit.Text();
  auto chars = [&](int bytes) { return static_cast<int>(Utf8CodePoints(std::string_view(text).substr(0, bytes)).size()); };
  const std::u32string all = Utf8CodePoints(text);
  const int width = std::max(1, cells.Width() - 1);  // a cell for the caret after the text
  const int caret = chars(edit.CaretPos());
  const int first = std::max(0, caret - width);
  const bool focused = P.Focused(edit);
  const int selStart = chars(edit.SelStart()), selEnd = chars(edit.SelStart() + edit.SelLength());
  for (int i = first; i < static_cast<int>(all.size()) && i - first < cells.Width(); ++i)
    g.Put(cells.Left + i - first, row, all[static_cast<std::size_t>(i)],
          focused && i >= selStart && i < selEnd ? selected : style);
  if (focused) P.SetCursor({cells.Left + caret - first, row});
  // A click on a cell places the caret before the character shown there.
  std::vector<std::size_t> starts{0};
  for (std::size_t at = 0; at < text.size();) starts.push_back(at = NextCharStart(text, at));
  for (int col = cells.Left; col < cells.Right; ++col) {
    const auto n = static_cast<std::size_t>(std::min(first + col - cells.Left, static_cast<int>(starts.size()) - 1));
    const std::optional<TSize> extent = TextExtent(*edit.Font(), std::string_view(text).substr(0, starts[n]));
    // The pixel where the window shows that character, which may be scrolled too.
    const int x = 1 - edit.ScrollX() + (extent ? extent->cx : 6 * static_cast<int>(n));
    P.TargetPixel(col, row, edit, {x, edit.ClientHeight() / 2});
  }
}

void PaintListBox(TCellPainter& P, TControl& Control) {
  auto& list = static_cast<TListBox&>(Control);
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
  const int lines = std::min(cells.Height(), std::max(1, list.ClientHeight() / std::max(1, list.ItemHeight())));
  const bool scrollBar = count > lines && cells.Width() > 2;
  const int right = scrollBar ? cells.Right - 1 : cells.Right;
  const bool focused = P.Focused(list);
  for (int n = 0; n < lines && list.TopIndex() + n < count; ++n) {
    const int index = list.TopIndex() + n, row = cells.Top + n;
    TCellStyle style = index == list.ItemIndex() ? P.Highlighted() : text;
    if (index == list.ItemIndex() && !focused) style = P.Style(list.Font()->Color(), clBtnFace);
    g.Fill({cells.Left, row, right, row + 1}, U' ', style);
    const TRect saved = g.SetClip({cells.Left, row, right, row + 1});
    g.Text(cells.Left + 1, row, list.Items()->Strings(index), style);
    g.SetClip(saved);
    const TRect item = list.ItemRect(index);
    for (int col = cells.Left; col < right; ++col)
      P.TargetPixel(col, row, list, {item.Width() / 2, (item.Top + item.Bottom) / 2});
  }
  if (!scrollBar) return;
  const TCellStyle bar = P.Style(clBtnText, clBtnFace);
  const int track = cells.Height() - 2;
  g.Put(right, cells.Top, U'▲', bar);
  g.Put(right, cells.Bottom - 1, U'▼', bar);
  const int thumb = track > 0 ? cells.Top + 1 + list.TopIndex() * std::max(0, track - 1) / std::max(1, count - lines)
                              : cells.Top;
  for (int row = cells.Top + 1; row < cells.Bottom - 1; ++row) g.Put(right, row, row == thumb ? U'█' : U'░', bar);
}

// ---- pictures ---------------------------------------------------------------------------

// Where the picture is drawn in the control, in pixels of the control.
TRect PictureRect(const TImage& Image) {
  const int w = Image.Picture()->Width(), h = Image.Picture()->Height();
  if (Image.Stretch()) return Image.ClientRect();
  if (Image.Center()) return Bounds((Image.Width() - w) / 2, (Image.Height() - h) / 2, w, h);
  return Bounds(0, 0, w, h);
}

// The colour of a pixel of a picture; none where the background shows.
using TPixelReader = std::function<std::optional<std::uint32_t>(int X, int Y)>;

TPixelReader PixelReader(const TGraphic& Graphic) {
  if (auto* icon = dynamic_cast<const TIcon*>(&Graphic))
    return [&image = icon->Image()](int x, int y) -> std::optional<std::uint32_t> {
      if (image.IsTransparent(x, y)) return std::nullopt;
      return static_cast<std::uint32_t>(ColorToRGB(image.Color(x, y)));
    };
  if (auto* bitmap = dynamic_cast<const TBitmap*>(&Graphic))
    return [&image = bitmap->Image()](int x, int y) -> std::optional<std::uint32_t> {
      return static_cast<std::uint32_t>(image.Pixels[static_cast<std::size_t>(y * image.Width + x)]);
    };
  return [](int, int) -> std::optional<std::uint32_t> { return std::nullopt; };
}

// Half a cell of picture: the colour most of its pixels have, or none where
// most of it lets the background through (thin lines of an icon still show).
std::optional<std::uint32_t> Sample(const TPixelReader& Pixel, TRect Area) {
  std::map<std::uint32_t, int> votes;
  int samples = 0, opaque = 0;
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) {
      ++samples;
      if (std::optional<std::uint32_t> color = Pixel(x, y)) {
        ++votes[*color];
        ++opaque;
      }
    }
  if (samples == 0 || opaque * 4 < samples) return std::nullopt;
  return std::max_element(votes.begin(), votes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// A picture in half blocks: each cell shows two pixels of the scaled picture, one above the other.
void PaintImage(TCellPainter& P, TControl& Control) {
  auto& image = static_cast<TImage&>(Control);
  const TGraphic* graphic = image.Picture()->Graphic();
  if (!graphic || graphic->Empty() || graphic->Width() <= 0 || graphic->Height() <= 0) return;
  const TRect at = PictureRect(image);
  const TPoint origin = image.ClientOriginInForm();
  const TCellMapping& map = P.Mapping();
  const TRect cells = map.Cells(Bounds(origin.X + at.Left, origin.Y + at.Top, at.Width(), at.Height()));
  const double sx = graphic->Width() / static_cast<double>(cells.Width());
  const double sy = graphic->Height() / (2.0 * cells.Height());
  const auto back = static_cast<std::uint32_t>(ColorToRGB(ParentColor(image)));
  const TPixelReader pixel = PixelReader(*graphic);
  // The pixels of the picture that the i-th part of Scale pixels covers, at least one.
  auto span = [](int i, double scale) { return std::pair{int(i * scale), std::max(int((i + 1) * scale), int(i * scale) + 1)}; };
  for (int row = 0; row < cells.Height(); ++row)
    for (int col = 0; col < cells.Width(); ++col) {
      auto [x0, x1] = span(col, sx);
      auto [top0, top1] = span(2 * row, sy);
      auto [bottom0, bottom1] = span(2 * row + 1, sy);
      std::optional<std::uint32_t> top = Sample(pixel, {x0, top0, x1, top1});
      std::optional<std::uint32_t> bottom = Sample(pixel, {x0, bottom0, x1, bottom1});
      if (top || bottom) P.Grid().Put(cells.Left + col, cells.Top + row, U'▀', {top.value_or(back), bottom.value_or(back)});
    }
}

struct TRegistration {
  TRegistration() {
    RegisterCellPaint(TPanel::StaticClass(), PaintPanel);
    RegisterCellPaint(TBevel::StaticClass(), PaintBevel);
    RegisterCellPaint(TLabel::StaticClass(), PaintLabel);
    RegisterCellPaint(TButton::StaticClass(), PaintButton);
    RegisterCellPaint(TRadioButton::StaticClass(), PaintRadioButton);
    RegisterCellPaint(TEdit::StaticClass(), PaintEdit);
    RegisterCellPaint(TListBox::StaticClass(), PaintListBox);
    RegisterCellPaint(TImage::StaticClass(), PaintImage);
  }
} registration;

}  // namespace

}  // namespace vcl
