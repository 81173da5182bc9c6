// The looks in character cells of the extended, common and button controls.
#include <algorithm>
#include <string>

#include "platform/display/Framebuffer.h"
#include "platform/display/TerminalPaint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Spin.h"

namespace vcl {

namespace {

// The background a control without its own is drawn on: its parent's colour, or clBtnFace when it
// has no parent.
TColor BackOf(const TControl& Control) { return Control.Parent() ? Control.Parent()->Color() : clBtnFace; }


// A rectangle of a control's client area in the form's pixels.
TRect InForm(const TControl& Control, TRect R) {
  // Shifts a client-area rectangle by the control's client origin, giving form pixels that
  // P.Mapping().Cells turns into cells.
  const TPoint origin = Control.ClientOriginInForm();
  return {R.Left + origin.X, R.Top + origin.Y, R.Right + origin.X, R.Bottom + origin.Y};
}

// Clicks on a row of cells go to the middle of a rectangle of the control's client area.
void TargetRect(TCellPainter& P, int Left, int Right, int Row, TControl& Control, TRect R) {
  // Every cell from Left up to Right − 1 gets the same target, the centre of R in client pixels: R
  // {10,0,30,20} sends clicks to (20,10).
  for (int col = Left; col < Right; ++col)
    P.TargetPixel(col, Row, Control, {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

// A frame with its caption set into the top line.
void CaptionBox(TCellPainter& P, TControl& Control, TRect Cells) {
  // The whole area is filled even when it is too small for a frame.
  const TColor back = Control.Color();
  P.Grid().Fill(Cells, U' ', P.TextStyle(Control, back));
  if (Cells.Width() < 2 || Cells.Height() < 2) return;
  // Shadow on the top and left and highlight on the bottom and right, the reverse of a raised box.
  P.Grid().Box(Cells, P.Style(clBtnShadow, back), P.Style(clBtnHighlight, back));
  // The caption starts two columns in, so the corner and one line cell stay visible to its left.
  if (!Control.Caption().empty()) P.Caption(Cells.Left + 2, Cells.Top, Control.Caption(), P.TextStyle(Control, back));
}

// ---- radio group ----

void PaintRadioGroup(TCellPainter& P, TControl& Control) {
  // The cast holds because this function is registered below only for TRadioGroup.
  auto& group = static_cast<TRadioGroup&>(Control);
  CaptionBox(P, group, P.Cells(group));
  const TRect box = P.Cells(group);
  const TCellStyle style = P.TextStyle(group, group.Color());
  const bool focused = P.Focused(group);
  const int count = group.Items()->Count();
  // Items per column, rounded up and at least 1: 5 items in 2 columns give 3.
  const int perColumn = std::max((count + group.Columns() - 1) / group.Columns(), 1);
  // The rows inside the frame shared out among the items of a column, as the pixels are.
  const int rows = std::max(box.Height() - 2, 1);
  for (int i = 0; i < count; ++i) {
    const TRect item = group.ItemRect(i);
    const TRect pixels = InForm(group, item);
    // Vertical places are recomputed from the frame's inner rows, while columns come from the
    // pixel item rectangles; frame height 8 gives 6 rows, and with 3 items per column they land on
    // inner rows 0, 2 and 4.
    const int row = box.Top + 1 + std::min((i % perColumn) * rows / perColumn, rows - 1);
    const TRect cells = P.Mapping().Cells(pixels);
    // The mark takes three columns, so the caption at +4 leaves one space after it.
    P.Grid().Text(cells.Left, row, i == group.ItemIndex() ? "(•)" : "( )", style);
    // With no item selected (ItemIndex −1), the focus highlight goes to the first item.
    const bool current = focused && i == std::max(group.ItemIndex(), 0);
    P.Caption(cells.Left + 4, row, group.Items()->Strings(i), current ? P.Highlighted() : style);
    // The item's whole width on its row clicks the centre of the item's pixel rectangle.
    TargetRect(P, cells.Left, cells.Right, row, group, item);
  }
}

// ---- page control ----

// A tab's text style: the active one in bold, highlighted while the page
// control has the focus.
TCellStyle TabStyle(TCellPainter& P, TPageControl& Pages, bool Active) {
  const TColor back = Pages.Color();
  if (!Active) return P.TextStyle(Pages, back);
  // The active tab is bold in the font colour, or takes the highlight style when the control is
  // focused.
  return P.Focused(Pages) ? P.Highlighted() : P.Style(Pages.Font()->Color(), back, true);
}

// At most Columns characters of a caption, its accelerator mark dropped.
std::string Shortened(std::string_view Caption, int Columns) {
  // Counts code points, not bytes: each step passes one lead byte and then any continuation bytes
  // (10xxxxxx), so "Ünits" cut to 2 columns is "Ün", three bytes; Columns ≤ 0 gives an empty
  // string.
  std::string text = StripHotkey(Caption);
  std::size_t at = 0;
  for (int n = 0; n < Columns && at < text.size(); ++n)
    do ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  return text.substr(0, at);
}

// The tabs along the top or bottom row, the pages framed beside them.
void PaintTabRow(TCellPainter& P, TPageControl& Pages, TRect Cells) {
  const bool bottom = Pages.TabPosition() == tpBottom;
  const int row = bottom ? Cells.Bottom - 1 : Cells.Top;
  const TColor back = Pages.Color();
  TCellGrid& g = P.Grid();
  // The frame takes every row but the tab row; it is drawn raised, and only when it is at least
  // two rows high.
  const TRect body{Cells.Left, Cells.Top + (bottom ? 0 : 1), Cells.Right, Cells.Bottom - (bottom ? 1 : 0)};
  if (body.Height() >= 2) g.Box(body, P.Style(clBtnHighlight, back), P.Style(clBtnShadow, back));
  const std::vector<TTabSheet*> shown = Pages.VisiblePages();
  // Tabs start one column in; each is a space, the caption and a space, and P.Caption's return
  // value is the column after the caption.
  int col = Cells.Left + 1;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    const TCellStyle style = TabStyle(P, Pages, i == Pages.TabIndex());
    const int start = col;
    g.Put(col++, row, U' ', style);
    col = P.Caption(col, row, shown[static_cast<std::size_t>(i)]->Caption(), style);
    g.Put(col++, row, U' ', style);
    TargetRect(P, start, col, row, Pages, Pages.TabRect(i));
    // Separators go only between tabs, not after the last.
    if (i + 1 < static_cast<int>(shown.size())) g.Put(col++, row, U'│', P.Style(clBtnShadow, back));
  }
}

// The tabs one to a row in a column at the left or right, the pages framed beside them.
void PaintTabColumn(TCellPainter& P, TPageControl& Pages, TRect Cells) {
  const bool left = Pages.TabPosition() == tpLeft;
  const TColor back = Pages.Color();
  TCellGrid& g = P.Grid();
  const TRect band = P.Mapping().Cells(InForm(Pages, Pages.TabsRect()));
  // The tab column's width comes from the pixel tab band, kept between 3 and the control's width
  // less 2 (never under 3): a 12-cell band in a 10-cell control gives 8.
  const int width = std::clamp(band.Width(), 3, std::max(Cells.Width() - 2, 3));
  const TRect body = left ? TRect{Cells.Left + width, Cells.Top, Cells.Right, Cells.Bottom}
                          : TRect{Cells.Left, Cells.Top, Cells.Right - width, Cells.Bottom};
  if (body.Height() >= 2 && body.Width() >= 2) g.Box(body, P.Style(clBtnHighlight, back), P.Style(clBtnShadow, back));
  const std::vector<TTabSheet*> shown = Pages.VisiblePages();
  const int col = left ? Cells.Left : Cells.Right - width;
  // One tab per row; tabs beyond the control's bottom row are not drawn.
  for (int i = 0; i < static_cast<int>(shown.size()) && Cells.Top + i < Cells.Bottom; ++i) {
    const int row = Cells.Top + i;
    const TCellStyle style = TabStyle(P, Pages, i == Pages.TabIndex());
    for (int c = col; c < col + width; ++c) g.Put(c, row, U' ', style);
    const std::string& caption = shown[static_cast<std::size_t>(i)]->Caption();
    // Two columns are left for a space on each side of the caption.
    const std::string fits = Shortened(caption, width - 2);
    // An unshortened caption keeps its accelerator mark for P.Caption; the shortened text already
    // lacks it and is passed with the last argument false.
    if (fits == StripHotkey(caption))
      P.Caption(col + 1, row, caption, style);
    else
      P.Caption(col + 1, row, fits, style, false);
    TargetRect(P, col, col + width, row, Pages, Pages.TabRect(i));
  }
}

void PaintPageControl(TCellPainter& P, TControl& Control) {
  auto& pages = static_cast<TPageControl&>(Control);
  const TRect cells = P.Cells(pages);
  P.Grid().Fill(cells, U' ', P.TextStyle(pages, pages.Color()));
  // Left and right tabs use the column layout; every other position uses the row layout.
  if (pages.TabPosition() == tpLeft || pages.TabPosition() == tpRight)
    PaintTabColumn(P, pages, cells);
  else
    PaintTabRow(P, pages, cells);
}

// ---- progress and track bars ----

void PaintProgressBar(TCellPainter& P, TControl& Control) {
  auto& bar = static_cast<TProgressBar&>(Control);
  const TRect cells = P.Cells(bar);
  const int row = P.MiddleRow(bar);
  // Max equal to Min would divide by zero, so the range is at least 1.
  const int range = std::max(bar.Max() - bar.Min(), 1);
  // Min 0, Max 100, Position 50 over 20 cells fills 10 cells; the division truncates, and a
  // position outside the range fills none or all of them.
  const int filled = (bar.Position() - bar.Min()) * cells.Width() / range;
  const TCellStyle done = P.Style(clHighlight, clBtnFace), rest = P.Style(clBtnShadow, clBtnFace);
  for (int col = cells.Left; col < cells.Right; ++col)
    P.Grid().Put(col, row, col - cells.Left < filled ? U'█' : U'░', col - cells.Left < filled ? done : rest);
}

// A line with the thumb where the position is; clicks on it go to the
// position of each cell, so a click moves a page towards it as with the mouse.
void PaintTrackBar(TCellPainter& P, TControl& Control) {
  auto& track = static_cast<TTrackBar&>(Control);
  const TRect cells = P.Cells(track);
  const TColor back = BackOf(track);
  const bool vertical = track.Orientation() == trVertical;
  const TCellStyle line = P.Style(clBtnShadow, back);
  const TCellStyle thumb = P.Focused(track) ? P.Highlighted() : P.Style(clBtnText, back, true);
  TCellGrid& g = P.Grid();
  g.Fill(cells, U' ', line);
  const TRect thumbPixels = InForm(track, track.ThumbRect());
  if (vertical) {
    // The middle column rounds down: Left 4, Right 7 gives column 5.
    const int col = (cells.Left + cells.Right - 1) / 2;
    g.VerticalLine(col, cells.Top, cells.Bottom, line);
    g.Put(col, P.Mapping().MiddleRow(thumbPixels.Top, thumbPixels.Height()), U'◆', thumb);
  } else {
    const int row = P.MiddleRow(track);
    g.HorizontalLine(cells.Left, cells.Right, row, line);
    // The thumb goes in the cell that holds the centre of its pixel rectangle.
    g.Put(P.Mapping().Col((thumbPixels.Left + thumbPixels.Right) / 2), row, U'◆', thumb);
  }
}

// ---- up-down, spin edit ----

void ArrowPair(TCellPainter& P, TControl& Control, int Col, int Row, TPoint Up, TPoint Down) {
  // Up occupies column Col and Down Col + 1, each with its own client-pixel click target.
  const TCellStyle style = P.Style(Control.ShownEnabled() ? clBtnText : clGrayText, clBtnFace);
  P.Grid().Put(Col, Row, U'▲', style);
  P.Grid().Put(Col + 1, Row, U'▼', style);
  P.TargetPixel(Col, Row, Control, Up);
  P.TargetPixel(Col + 1, Row, Control, Down);
}

void PaintUpDown(TCellPainter& P, TControl& Control) {
  auto& updown = static_cast<TUpDown&>(Control);
  const TRect cells = P.Cells(updown);
  const int w = updown.Width(), h = updown.Height();
  const bool vertical = updown.Orientation() == udVertical;
  // The arrows side by side, each sending its click where its button is.
  const TPoint next = vertical ? TPoint{w / 2, h / 4} : TPoint{3 * w / 4, h / 2};
  const TPoint prev = vertical ? TPoint{w / 2, 3 * h / 4} : TPoint{w / 4, h / 2};
  ArrowPair(P, updown, cells.Left, P.MiddleRow(updown), next, prev);
}

void PaintSpinEdit(TCellPainter& P, TControl& Control) {
  auto& spin = static_cast<TSpinEdit&>(Control);
  const TRect cells = P.Cells(spin);
  // The edit's look in the cells left of the arrows.
  const TRect saved = P.Grid().SetClip(Intersect(P.Grid().Clip(), {cells.Left, cells.Top, cells.Right - 2, cells.Bottom}));
  if (TCellPaintFunction edit = FindCellPaint(TEdit::StaticClass())) edit(P, spin);
  P.Grid().SetClip(saved);
  const TRect in = spin.BorderInsets();
  // Button rectangles are shifted by the border insets before their centres become client-pixel
  // targets.
  auto client = [&](TRect r) { return TPoint{(r.Left + r.Right) / 2 - in.Left, (r.Top + r.Bottom) / 2 - in.Top}; };
  ArrowPair(P, spin, cells.Right - 2, P.MiddleRow(spin), client(spin.ButtonRect(sbUp)), client(spin.ButtonRect(sbDown)));
}

// ---- status bar ----

void PaintStatusBar(TCellPainter& P, TControl& Control) {
  auto& bar = static_cast<TStatusBar&>(Control);
  const TRect cells = P.Cells(bar);
  const int row = P.MiddleRow(bar);
  const TCellStyle style = P.TextStyle(bar, bar.Color());
  TCellGrid& g = P.Grid();
  // Only the middle row is filled; the bar's other rows are left as they were.
  g.Fill({cells.Left, row, cells.Right, row + 1}, U' ', style);
  if (bar.SimplePanel()) {
    g.Text(cells.Left + 1, row, bar.SimpleText(), style);
    return;
  }
  for (int i = 0; i < bar.Panels()->Count(); ++i) {
    const TRect pixels = InForm(bar, bar.PanelRect(i));
    const TRect at = P.Mapping().Cells(pixels);
    // Every panel after the first starts with a separator on its left cell, and its text is
    // clipped to the cells after that, up to its right edge.
    if (i > 0) g.Put(at.Left, row, U'│', P.Style(clBtnShadow, bar.Color()));
    const TStatusPanel& panel = bar.Panels()->Items(i);
    const TRect saved = g.SetClip(Intersect(g.Clip(), {at.Left + 1, row, at.Right, row + 1}));
    const int width = static_cast<int>(Utf8CodePoints(panel.Text).size());
    const int room = at.Width() - 1;
    // With cells 10 to 30, room is 19, so a 5-column centred text starts at 10 + 1 + 7 = 18;
    // right-justified text ends on the panel's last cell, and text wider than the room is cut by
    // the clip.
    const int col = panel.Alignment == taCenter         ? at.Left + 1 + (room - width) / 2
                    : panel.Alignment == taRightJustify ? at.Right - width
                                                        : at.Left + 1;
    g.Text(col, row, panel.Text, style);
    g.SetClip(saved);
  }
}

// ---- speed buttons, shapes, splitters, scroll boxes ----

// A speed button is its caption in brackets, shown reversed while down.
void PaintSpeedButton(TCellPainter& P, TControl& Control) {
  auto& button = static_cast<TSpeedButton&>(Control);
  const TRect cells = P.Cells(button);
  const int row = P.MiddleRow(button);
  // A button that is down, or held pressed, is drawn in the highlight style.
  TCellStyle style = button.Down() || button.Pressed() ? P.Highlighted() : P.TextStyle(button, clBtnFace);
  // Disabled buttons keep their background and take only the grey text colour.
  if (!button.ShownEnabled()) style.Fore = P.Style(clGrayText, clBtnFace).Fore;
  TCellGrid& g = P.Grid();
  g.Fill({cells.Left, row, cells.Right, row + 1}, U' ', style);
  // Brackets need at least three columns and are left off flat buttons.
  if (!button.Flat() && cells.Width() >= 3) {
    g.Put(cells.Left, row, U'[', style);
    g.Put(cells.Right - 1, row, U']', style);
  }
  const int width = static_cast<int>(Utf8CodePoints(StripHotkey(button.Caption())).size());
  const TRect saved = g.SetClip(Intersect(g.Clip(), {cells.Left + 1, row, cells.Right - 1, row + 1}));
  // Centred on the code points of the caption without its mark, never closer than one column to
  // the left edge: 10 columns and "OK" start at Left + 4.
  P.Caption(cells.Left + std::max(1, (cells.Width() - width) / 2), row, button.Caption(), style);
  g.SetClip(saved);
}

// The cells whose middles lie inside the shape take the brush's colour, the
// others around them on its edge the pen's.
void PaintShape(TCellPainter& P, TControl& Control) {
  auto& shape = static_cast<TShape&>(Control);
  const TRect cells = P.Cells(shape);
  const bool round = shape.Shape() == stEllipse || shape.Shape() == stCircle;
  // The background is the brush colour, or the parent's colour for a clear brush; the cells are
  // spaces, so only that background shows.
  const TCellStyle fill = P.Style(shape.Pen()->Color(), shape.Brush()->Style() == bsClear ? BackOf(shape) : shape.Brush()->Color());
  for (int row = cells.Top; row < cells.Bottom; ++row)
    for (int col = cells.Left; col < cells.Right; ++col) {
      if (round) {
        // Each cell's centre is scaled by half the width and half the height; in a 4×2 shape the
        // top-left cell gives 0.75² + 0.5² = 0.8125, which is inside.
        const double dx = (col + 0.5 - (cells.Left + cells.Right) / 2.0) / (cells.Width() / 2.0);
        const double dy = (row + 0.5 - (cells.Top + cells.Bottom) / 2.0) / (cells.Height() / 2.0);
        // Cells outside the ellipse are skipped and keep what was drawn there before; rectangular
        // shapes fill every cell.
        if (dx * dx + dy * dy > 1.0) continue;
      }
      P.Grid().Put(col, row, U' ', fill);
    }
}

void PaintSplitter(TCellPainter& P, TControl& Control) {
  auto& splitter = static_cast<TSplitter&>(Control);
  const TRect cells = P.Cells(splitter);
  const TCellStyle style = P.Style(clBtnShadow, splitter.Color());
  // Left- or right-aligned splitters draw a vertical line in their first column; every other
  // alignment draws a horizontal line along the first row.
  if (splitter.Align() == alLeft || splitter.Align() == alRight)
    P.Grid().VerticalLine(cells.Left, cells.Top, cells.Bottom, style);
  else
    P.Grid().HorizontalLine(cells.Left, cells.Right, cells.Top, style);
}

void PaintScrollBox(TCellPainter& P, TControl& Control) {
  auto& box = static_cast<TScrollBox&>(Control);
  const TRect cells = P.Cells(box);
  TCellGrid& g = P.Grid();
  g.Fill(cells, U' ', P.TextStyle(box, box.Color()));
  const TCellStyle bar = P.Style(clBtnText, clBtnFace);
  // Each bar: its arrows at the ends and the thumb where the model has it.
  auto paintBar = [&](TScrollBarKind kind, TRect pixels) {
    // The bar rectangle is shifted by the border insets before it goes through the form and cell
    // mappings.
    const TRect at = P.Mapping().Cells(InForm(box, {pixels.Left - box.BorderInsets().Left, pixels.Top - box.BorderInsets().Top,
                                                   pixels.Right - box.BorderInsets().Left, pixels.Bottom - box.BorderInsets().Top}));
    const TScrollBarModel model = box.BarModel(kind);
    const bool vertical = kind == sbVertical;
    const int length = vertical ? at.Height() : at.Width();
    // A bar shorter than two cells would have no room for both arrows, so it is not drawn.
    if (length < 2) return;
    const int track = length - 2;
    // The thumb moves over the cells between the arrows: length 12 gives 10 track cells, and
    // Position 50 of MaxPosition 100 puts it at 1 + 50 × 9 / 100 = 5; MaxPosition 0 is treated as
    // 1, and with no track cells the thumb index 0 falls on the first arrow.
    const int thumb = track > 0 ? 1 + model.Position() * std::max(0, track - 1) / std::max(1, model.MaxPosition()) : 0;
    for (int i = 0; i < length; ++i) {
      char32_t c = i == 0 ? (vertical ? U'▲' : U'◄') : i == length - 1 ? (vertical ? U'▼' : U'►') : i == thumb ? U'█' : U'░';
      if (vertical)
        g.Put(at.Left, at.Top + i, c, bar);
      else
        g.Put(at.Left + i, at.Top, c, bar);
    }
  };
  if (box.ShowsVertBar()) paintBar(sbVertical, box.VertBarRect());
  if (box.ShowsHorzBar()) paintBar(sbHorizontal, box.HorzBarRect());
}

// A namespace-scope object whose constructor registers each painter during static initialization,
// before main runs; each painter's static_cast depends on its pairing here.
struct TRegistration {
  TRegistration() {
    RegisterCellPaint(TRadioGroup::StaticClass(), PaintRadioGroup);
    RegisterCellPaint(TPageControl::StaticClass(), PaintPageControl);
    RegisterCellPaint(TProgressBar::StaticClass(), PaintProgressBar);
    RegisterCellPaint(TTrackBar::StaticClass(), PaintTrackBar);
    RegisterCellPaint(TUpDown::StaticClass(), PaintUpDown);
    RegisterCellPaint(TSpinEdit::StaticClass(), PaintSpinEdit);
    RegisterCellPaint(TStatusBar::StaticClass(), PaintStatusBar);
    RegisterCellPaint(TSpeedButton::StaticClass(), PaintSpeedButton);
    RegisterCellPaint(TShape::StaticClass(), PaintShape);
    RegisterCellPaint(TSplitter::StaticClass(), PaintSplitter);
    RegisterCellPaint(TScrollBox::StaticClass(), PaintScrollBox);
  }
} registration;

}  // namespace

}  // namespace vcl
