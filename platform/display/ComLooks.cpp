// The looks of the common controls (page controls, progress and track bars,
// up-down buttons, status bars), of bitmap and speed buttons and of spin edits.
#include <algorithm>

#include "platform/display/Looks.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Spin.h"

namespace vcl {

namespace {

// The control's bounds in its own coordinates: the origin is at zero and the size is the
// control's, which is the frame every painter below draws in.
TRect Whole(const TControl& c) { return {0, 0, c.Width(), c.Height()}; }

// Rows of the arrow pictures handed to GlyphButton. Up and down are five columns by three rows,
// and left and right are three columns by five rows.
constexpr std::string_view kUpArrow[] = {"..#..", ".###.", "#####"};
constexpr std::string_view kDownArrow[] = {"#####", ".###.", "..#.."};
constexpr std::string_view kLeftArrow[] = {"..#", ".##", "###", ".##", "..#"};
constexpr std::string_view kRightArrow[] = {"#..", "##.", "###", "##.", "#.."};

// ---- page controls ----

// A tab's edges, by the side of the body it stands on: white where light
// falls (top and left), shadows on the far sides, the corners away from the
// body rounded; the edge that meets the body stays open.
void TabEdges(TPainter& p, const TRect& r, TTabPosition side) {
  // Short names for the edges keep each case readable. In every case the edge that faces the body
  // gets no line, so the tab stays open where it meets the body.
  const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  switch (side) {
    // Tabs under the body have their body on the top side. The lines stop short of the top edge so
    // that it stays open.
    case tpBottom:
      p.FillRect({L + 1, T, R - 1, B - 1}, clBtnFace);
      p.VLine(L, T, B - 2, clBtnHighlight);
      p.Pixel(L + 1, B - 2, clBtnHighlight);
      p.VLine(R - 2, T, B - 2, clBtnShadow);
      p.VLine(R - 1, T, B - 2, cl3DDkShadow);
      p.HLine(L + 2, R - 2, B - 2, clBtnShadow);
      p.HLine(L + 2, R - 2, B - 1, cl3DDkShadow);
      p.Pixel(R - 2, B - 2, cl3DDkShadow);
      break;
    // Tabs left of the body have their open side on the right. The top and bottom lines run to the
    // right edge.
    case tpLeft:
      p.FillRect({L + 1, T + 1, R, B - 1}, clBtnFace);
      p.HLine(L + 2, R, T, clBtnHighlight);
      p.Pixel(L + 1, T + 1, clBtnHighlight);
      p.VLine(L, T + 2, B - 2, clBtnHighlight);
      p.HLine(L + 2, R, B - 2, clBtnShadow);
      p.HLine(L + 2, R, B - 1, cl3DDkShadow);
      p.Pixel(L + 1, B - 2, cl3DDkShadow);
      break;
    // Tabs right of the body have their open side on the left. Only the right edge and the bottom
    // carry shadow lines, and the top carries the highlight.
    case tpRight:
      p.FillRect({L, T + 1, R - 1, B - 1}, clBtnFace);
      p.HLine(L, R - 2, T, clBtnHighlight);
      p.VLine(R - 2, T + 2, B - 2, clBtnShadow);
      p.VLine(R - 1, T + 2, B - 2, cl3DDkShadow);
      p.Pixel(R - 2, T + 1, cl3DDkShadow);
      p.HLine(L, R - 2, B - 2, clBtnShadow);
      p.HLine(L, R - 2, B - 1, cl3DDkShadow);
      break;
    // Top tabs, the default. For r = {10, 0, 60, 20} the highlight column is at x 10 from row 2,
    // the top highlight row starts at x 12, the shadow is at x 58 and the dark shadow at x 59.
    // Both corner pixels sit at row 1.
    default:
      p.FillRect({L + 1, T + 1, R - 1, B}, clBtnFace);
      p.VLine(L, T + 2, B, clBtnHighlight);
      p.Pixel(L + 1, T + 1, clBtnHighlight);
      p.HLine(L + 2, R - 2, T, clBtnHighlight);
      p.VLine(R - 2, T + 1, B, clBtnShadow);
      p.VLine(R - 1, T + 2, B, cl3DDkShadow);
      p.Pixel(R - 2, T + 1, cl3DDkShadow);
      break;
  }
}

// A tab; the active one is larger and reaches over the body's edge (both
// lines of it on the shadowed sides) to join it.
void PaintTab(TPainter& p, TRect r, bool active, const TControl& page, const TPageControl& pages) {
  // The side is read from the page control, so every tab of one control uses the same case in
  // TabEdges.
  const TTabPosition side = pages.TabPosition();
  // The active tab grows by two pixels on the sides away from the body. Toward the body it grows
  // by one pixel on the top and left sides and by two on the bottom and right sides. For a top
  // tab, {10, 2, 60, 20} becomes {8, 0, 62, 21}.
  if (active) {
    switch (side) {
      case tpBottom: r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}; break;
      case tpLeft: r = {r.Left - 2, r.Top - 2, r.Right + 1, r.Bottom + 2}; break;
      case tpRight: r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2}; break;
      default: r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1}; break;
    }
  }
  // The edges are drawn first and the caption after them, so the text lies on the filled face.
  TabEdges(p, r, side);
  // The caption is shown disabled when either the whole page control or this one page is not
  // enabled.
  TTextFormat format{.Align = taCenter, .Layout = tlCenter, .Accelerators = true,
                     .Disabled = !pages.ShownEnabled() || !page.Enabled()};
  // A tab that is not active sits a pixel further from the body.
  TRect text = r;
  // Only top and bottom tabs shift their text: a top tab that is not active moves its text one
  // pixel down, and a bottom tab moves it one pixel up. Left and right tabs keep the rectangle as
  // it is.
  if (side == tpTop) text.Top += active ? 0 : 1;
  else if (side == tpBottom) text.Bottom -= active ? 0 : 1;
  // Accelerators are on, so the caption's hotkey marker is handled by DrawText rather than
  // stripped here.
  p.DrawText(text, page.Caption(), *pages.Font(), pages.Font()->Color(), format);
  // Only the active tab of a focused page control gets a focus rectangle. It is inset three
  // pixels, and two at the bottom.
  if (active && pages.Focused()) p.FocusRect({r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 2});
}

void PaintPageControl(TPainter& p, const TControl& control) {
  // The look is registered only for TPageControl, so the cast relies on that registration.
  const auto& pages = static_cast<const TPageControl&>(control);
  const TRect whole = Whole(pages);
  // The whole control first takes its parent's colour, so the area beside the tabs matches what
  // surrounds the control. Without a parent it takes the button face colour.
  p.FillRect(whole, pages.Parent() ? pages.Parent()->Color() : clBtnFace);
  const std::vector<TTabSheet*> shown = pages.VisiblePages();
  // The body: raised edges around the pages, beside the band of tabs.
  TRect body = whole;
  // With no visible pages there is no band of tabs, and the body fills the whole control.
  if (!shown.empty()) {
    const TRect band = pages.TabsRect();
    switch (pages.TabPosition()) {
      case tpBottom: body.Bottom = band.Top; break;
      case tpLeft: body.Left = band.Right; break;
      case tpRight: body.Right = band.Left; break;
      default: body.Top = band.Bottom; break;
    }
  }
  // The body is filled with the page control's own colour, then given two edges.
  p.FillRect(body, pages.Color());
  p.Edge(body, clBtnHighlight, cl3DDkShadow);
  p.Edge(body, clBtnFace, clBtnShadow);
  // TabIndex is used as an index into the visible pages, both for TabRect and for shown. A value
  // below zero means no tab is drawn as active.
  const int active = pages.TabIndex();
  // The inactive tabs go first, so that the active one can overlap them.
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    if (i != active) PaintTab(p, pages.TabRect(i), false, *shown[static_cast<std::size_t>(i)], pages);
  // The active tab last, over its neighbours and joined to the body.
  if (active >= 0) PaintTab(p, pages.TabRect(active), true, *shown[static_cast<std::size_t>(active)], pages);
}

// ---- progress and track bars ----

void PaintProgressBar(TPainter& p, const TControl& control) {
  // The bar's face is filled and given an edge, then narrowed by one pixel on each side to the
  // area the progress may fill.
  const auto& bar = static_cast<const TProgressBar&>(control);
  TRect r = Whole(bar);
  p.FillRect(r, clBtnFace);
  p.Edge(r, clBtnShadow, clBtnHighlight);
  r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  const int range = bar.Max() - bar.Min();
  // An empty or inverted range would divide by zero below. A bar with no inner room has nothing to
  // fill, so the frame alone is shown.
  if (range <= 0 || r.Width() <= 0 || r.Height() <= 0) return;
  const bool vertical = bar.Orientation() == pbVertical;
  const int length = vertical ? r.Height() : r.Width();
  // The filled length is in proportion to the position within the range. Min 0, Max 100, Position
  // 30 and length 150 give 45. The long long keeps Position minus Min times length from
  // overflowing an int.
  const int filled = static_cast<int>(static_cast<long long>(bar.Position() - bar.Min()) * length / range);
  // A smooth bar is a single run of highlight. A vertical bar fills from the bottom up, and a
  // horizontal one from the left.
  if (bar.Smooth()) {
    p.FillRect(vertical ? TRect{r.Left, r.Bottom - filled, r.Right, r.Bottom} : TRect{r.Left, r.Top, r.Left + filled, r.Bottom},
               clHighlight);
    return;
  }
  // Blocks two thirds as long as the bar is thick, two pixels apart; a block
  // shows once the bar reaches into it.
  const int block = std::max((vertical ? r.Width() : r.Height()) * 2 / 3, 2);
  // Blocks start at every block + 2. With a thickness of 18 the block is 12, so blocks start at 0,
  // 14, 28 and 42. A filled length of 45 shows all four, and the last is clipped to the bar's
  // length. The minimum of 2 keeps very thin bars from having zero-length blocks.
  for (int at = 0; at < filled; at += block + 2) {
    const int end = std::min(at + block, length);
    p.FillRect(vertical ? TRect{r.Left, r.Bottom - end, r.Right, r.Bottom - at} : TRect{r.Left + at, r.Top, r.Left + end, r.Bottom},
               clHighlight);
  }
}

void PaintTrackBar(TPainter& p, const TControl& control) {
  const auto& track = static_cast<const TTrackBar&>(control);
  // Like the page control, the track bar's background is its parent's colour, or the button face
  // colour without a parent.
  p.FillRect(Whole(track), track.Parent() ? track.Parent()->Color() : clBtnFace);
  const bool vertical = track.Orientation() == trVertical;
  // The channel and the thumb positions come from the track bar itself, so the painter only draws
  // where it is told.
  TRect channel = track.ChannelRect();
  p.Edge(channel, clBtnShadow, clBtnHighlight);
  p.Edge(channel, cl3DDkShadow, cl3DLight);
  p.FillRect(channel, clBtnFace);
  const TRect thumb = track.ThumbRect();
  // Ticks every Frequency positions and at both ends, on the side(s) TickMarks says.
  if (track.TickStyle() == tsAuto && track.Max() > track.Min()) {
    // OffsetOf maps a value to a pixel along the track. Each tick starts two pixels off the
    // thumb's side and is length pixels long.
    auto tick = [&](int value, int length) {
      const int at = track.OffsetOf(value);
      // The after side (bottom or right) is drawn unless the marks are top/left only. The before
      // side is drawn unless they are bottom/right only, so a both setting draws both.
      const bool after = track.TickMarks() != tmTopLeft, before = track.TickMarks() != tmBottomRight;
      if (vertical) {
        if (after) p.HLine(thumb.Right + 2, thumb.Right + 2 + length, at, clBtnText);
        if (before) p.HLine(thumb.Left - 2 - length, thumb.Left - 2, at, clBtnText);
      } else {
        if (after) p.VLine(at, thumb.Bottom + 2, thumb.Bottom + 2 + length, clBtnText);
        if (before) p.VLine(at, thumb.Top - 2 - length, thumb.Top - 2, clBtnText);
      }
    };
    // From Min in steps of Frequency, then Max once more. Min 0, Max 10 and Frequency 3 give ticks
    // at 0, 3, 6, 9 and 10. When Max falls on a step, its tick is drawn twice at the same place.
    for (int value = track.Min(); value <= track.Max(); value += track.Frequency()) tick(value, 3);
    tick(track.Max(), 3);
  }
  TRect t = thumb;
  p.FillRect(t, clBtnFace);
  RaisedEdge(p, t);
  // The focus rectangle surrounds the whole track bar, not only the thumb.
  if (track.Focused()) p.FocusRect({0, 0, track.Width(), track.Height()});
}

// ---- up-down, status bar ----

void PaintUpDown(TPainter& p, const TControl& control) {
  const auto& updown = static_cast<const TUpDown&>(control);
  const bool enabled = updown.ShownEnabled();
  const int w = updown.Width(), h = updown.Height();
  // The control is split into two equal halves. With an odd size the second half gets the extra
  // pixel: a height of 21 gives rows 0 to 10 and 10 to 21.
  if (updown.Orientation() == udVertical) {
    GlyphButton(p, {0, 0, w, h / 2}, kUpArrow, enabled);
    GlyphButton(p, {0, h / 2, w, h}, kDownArrow, enabled);
  } else {
    GlyphButton(p, {0, 0, w / 2, h}, kLeftArrow, enabled);
    GlyphButton(p, {w / 2, 0, w, h}, kRightArrow, enabled);
  }
}

void PaintStatusBar(TPainter& p, const TControl& control) {
  const auto& bar = static_cast<const TStatusBar&>(control);
  p.FillRect(Whole(bar), bar.Color());
  // The clip limits the text to its own panel, so long text does not run into the next panel. The
  // clip is set while TSaved is alive, and that scope ends with each panel.
  auto panel = [&](TRect r, const std::string& text, TAlignment align, TStatusPanelBevel bevel) {
    if (bevel == pbLowered) p.Edge(r, clBtnShadow, clBtnHighlight);
    if (bevel == pbRaised) p.Edge(r, clBtnHighlight, clBtnShadow);
    TPainter::TSaved saved(p);
    p.ClipTo(r);
    p.DrawText({r.Left + 2, r.Top, r.Right - 2, r.Bottom}, text, *bar.Font(), bar.Font()->Color(),
               {.Align = align, .Layout = tlCenter, .Disabled = !bar.ShownEnabled()});
  };
  // The grip takes twelve pixels at the right when it is shown. Zero leaves every panel at its
  // full width.
  const int grip = bar.SizeGrip() ? 12 : 0;
  if (bar.SimplePanel()) {
    // Simple mode shows one left-justified text from row 2, with no bevel, over the whole width
    // except the grip.
    panel({0, 2, bar.ClientWidth() - grip, bar.ClientHeight()}, bar.SimpleText(), taLeftJustify, pbNone);
  } else {
    for (int i = 0; i < bar.Panels()->Count(); ++i) {
      const TStatusPanel& item = bar.Panels()->Items(i);
      TRect r = bar.PanelRect(i);
      // Only the last panel gives up room for the grip, and its width never goes below zero.
      if (i == bar.Panels()->Count() - 1) r.Right = std::max(r.Left, r.Right - grip);
      panel(r, item.Text, item.Alignment, item.Bevel);
    }
  }
  if (!grip) return;
  // The size grip: three pairs of diagonal lines in the corner.
  const int right = bar.Width() - 1, bottom = bar.Height() - 1;
  // Three diagonals four pixels apart, with lengths of 4, 8 and 12 pixels, run from the bottom row
  // up to the right. Each pixel is a highlight followed by two shadow pixels to its right.
  for (int line = 0; line < 3; ++line)
    for (int i = 0; i <= 3 + 4 * line; ++i) {
      const int off = 3 + 4 * line;
      p.Pixel(right - off + i, bottom - i, clBtnHighlight);
      p.Pixel(right - off + i + 1, bottom - i, clBtnShadow);
      p.Pixel(right - off + i + 2, bottom - i, clBtnShadow);
    }
}

// ---- bitmap and speed buttons ----

// A kind's picture, 13 pixels square: each character a colour (. none).
struct TKindGlyph {
  // Eleven rows of eleven characters, read by DrawPicture as an eleven by eleven picture.
  std::string_view rows[11];
};

// Any letter not listed, including the dot, yields clNone, which DrawPicture skips, so that pixel
// keeps what is under it.
TColor GlyphColor(char c) {
  switch (c) {
    case 'g': return clGreen;
    case 'r': return clMaroon;
    case 'R': return clRed;
    case 'b': return clNavy;
    case 'y': return clOlive;
    case 'k': return clBlack;
    case 'w': return clWhite;
    default: return clNone;
  }
}

// The pictures are built once and shared by every button of a kind. Cancel, No and Abort all show
// the cross, and OK and Yes both show the check.
const TKindGlyph* KindGlyph(TBitBtnKind kind) {
  static const TKindGlyph kCheck = {{"..........g", ".........gg", "........ggg", "g......ggg.", "gg....ggg..",
                                     "ggg..ggg...", ".ggggg.....", "..ggg......", "...g.......", "...........",
                                     "..........."}};
  static const TKindGlyph kCross = {{"RR.......RR", ".RR.....RR.", "..RR...RR..", "...RR.RR...", "....RRR....",
                                     "...RR.RR...", "..RR...RR..", ".RR.....RR.", "RR.......RR", "...........",
                                     "..........."}};
  static const TKindGlyph kQuestion = {{"...bbbbb...", "..bb...bb..", "..bb...bb..", ".......bb..", "......bb...",
                                        ".....bb....", ".....bb....", "...........", ".....bb....", ".....bb....",
                                        "..........."}};
  static const TKindGlyph kDoor = {{"kkkkkkkk...", "k....ykk...", "k....yyk...", "k....yyk...", "k....yyk...",
                                    "k...kyyk...", "k....yyk...", "k....yyk...", "kkkkkyyk...", "......yk...",
                                    ".......k..."}};
  static const TKindGlyph kCircle = {{"...RRRRR...", ".RRR...RRR.", "RR.....R.RR", "R.....R...R", "R....R....R",
                                      "R...R.....R", "R..R......R", "RRR.....RR.", ".RRR...RRR.", "...RRRRR...",
                                      "..........."}};
  static const TKindGlyph kArrows = {{"....gggg...", "..gg....g..", ".g......g..", ".g.....ggg.", ".g......g..",
                                      ".g.........", ".g......g..", "..gg...gg..", "....gggg...", "...........",
                                      "..........."}};
  static const TKindGlyph kAll = {{"......g...g", ".....gg..gg", "....ggg.ggg", "g..ggg.ggg.", "gg.gg.ggg..",
                                   "ggggg.gg...", ".ggg.gg....", "..g.gg.....", "...g.......", "...........",
                                   "..........."}};
  switch (kind) {
    case bkOK:
    case bkYes: return &kCheck;
    case bkCancel:
    case bkNo:
    case bkAbort: return &kCross;
    case bkHelp: return &kQuestion;
    case bkClose: return &kDoor;
    case bkIgnore: return &kCircle;
    case bkRetry: return &kArrows;
    case bkAll: return &kAll;
    // A custom button, and any kind not listed, has no kind picture and returns null. Such a
    // button shows only its own glyph, if it has one.
    case bkCustom: break;
  }
  return nullptr;
}

// The picture a button shows and its size: the custom glyph's first part, or the kind's.
struct TButtonPicture {
  // The glyph image wins whenever it has a width. The kind picture is used only otherwise.
  const TPixelImage* image = nullptr;
  int numGlyphs = 1;
  const TKindGlyph* kind = nullptr;
  TSize Size() const {
    // The image holds numGlyphs pictures side by side, and only the first is measured. A 64-wide
    // image with four glyphs gives 16. A count of zero or less counts as one.
    if (image && image->Width > 0) return {image->Width / std::max(numGlyphs, 1), image->Height};
    if (kind) return {11, 11};
    // Neither picture gives an empty size, so the face lays out the caption alone.
    return {};
  }
};

void DrawPicture(TPainter& p, const TButtonPicture& picture, TPoint at, bool enabled) {
  if (picture.image && picture.image->Width > 0) {
    const TPixelImage& image = *picture.image;
    const int width = image.Width / std::max(picture.numGlyphs, 1);
    // The bottom-left pixel's colour is the glyph's see-through colour.
    const TColor clear = image.Pixels[static_cast<std::size_t>((image.Height - 1) * image.Width)];
    // Only the first width columns are read, so only the first glyph of a strip is drawn.
    for (int y = 0; y < image.Height; ++y)
      for (int x = 0; x < width; ++x) {
        const TColor c = image.Pixels[static_cast<std::size_t>(y * image.Width + x)];
        if (c == clear) continue;
        // A disabled image is drawn as a flat silhouette in the shadow colour. The shapes stay,
        // but the colours are lost.
        if (enabled)
          p.Pixel(at.X + x, at.Y + y, c);
        else
          p.Pixel(at.X + x, at.Y + y, clBtnShadow);
      }
    return;
  }
  if (!picture.kind) return;
  // A disabled kind picture is embossed. Each pixel first draws a highlight one pixel lower and to
  // the right, then the shadow colour in its own place, so the highlight shows only where nothing
  // covers it.
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) {
      const TColor c = GlyphColor(picture.kind->rows[y][static_cast<std::size_t>(x)]);
      if (c == clNone) continue;
      if (!enabled) p.Pixel(at.X + x + 1, at.Y + y + 1, clBtnHighlight);
      p.Pixel(at.X + x, at.Y + y, enabled ? c : clBtnShadow);
    }
}

// The picture and the caption laid out in Client as Layout, Margin and Spacing say.
void PaintFace(TPainter& p, TRect client, const TButtonPicture& picture, const std::string& caption, const TFont& font,
               TButtonLayout layout, int margin, int spacing, bool enabled) {
  // The caption is measured without its hotkey marker. No caption, or no face for the font, gives
  // an empty text size, so PlaceGlyph places the picture alone.
  TFontFace* face = FaceFor(font);
  const std::string shown = StripHotkey(caption);
  const TSize text = !shown.empty() && face ? TSize{face->TextWidth(shown), face->LineHeight()} : TSize{};
  const TGlyphPlacement at = PlaceGlyph(client, picture.Size(), text, layout, margin, spacing);
  DrawPicture(p, picture, {at.Glyph.Left, at.Glyph.Top}, enabled);
  // The full caption is handed to DrawText with accelerators on, so it is measured stripped but
  // drawn with its hotkey handled.
  if (!shown.empty())
    p.DrawText({at.Text.Left, at.Text.Top, at.Text.Right + 1, at.Text.Bottom}, caption, font, font.Color(),
               {.Accelerators = true, .Disabled = !enabled});
}

void PaintBitBtn(TPainter& p, const TControl& control) {
  const auto& button = static_cast<const TBitBtn&>(control);
  TRect r = Whole(button);
  // The button counts as pressed while the left mouse button is held on it.
  const bool pressed = button.ControlState().Contains(csLButtonDown);
  p.FillRect(r, clBtnFace);
  const TCustomForm* form = GetParentForm(&button);
  // True when the form's focused control is some TButton. In that case the default button gives up
  // its dark frame to the focused one.
  const bool buttonFocused = form && dynamic_cast<const TButton*>(form->FocusedControl());
  // A dark frame marks the focused button, or the default button when no button has focus.
  if (button.Focused() || (button.Default() && !buttonFocused)) p.Edge(r, cl3DDkShadow, cl3DDkShadow);
  if (pressed)
    p.Edge(r, clBtnShadow, clBtnShadow);
  else
    RaisedEdge(p, r);
  TRect client = Whole(button);
  // Pressing moves the picture and the caption one pixel right and down.
  if (pressed) client = {client.Left + 1, client.Top + 1, client.Right + 1, client.Bottom + 1};
  // The button's glyph image and its kind picture are both passed. TButtonPicture uses the image
  // when it has pixels and falls back to the kind's picture otherwise.
  TButtonPicture picture{&button.Glyph()->Image(), button.NumGlyphs(), KindGlyph(button.Kind())};
  PaintFace(p, client, picture, button.Caption(), *button.Font(), button.Layout(), button.Margin(), button.Spacing(),
            button.ShownEnabled());
  if (button.Focused()) p.FocusRect({4, 4, button.Width() - 4, button.Height() - 4});
}

void PaintSpeedButton(TPainter& p, const TControl& control) {
  const auto& button = static_cast<const TSpeedButton&>(control);
  TRect r = Whole(button);
  // A speed button is sunk while it is held down by the mouse or while it is latched Down.
  const bool sunk = button.Pressed() || button.Down();
  // A flat transparent button skips its face, so what lies behind it shows through.
  if (!button.Flat() || !button.Transparent()) p.FillRect(r, clBtnFace);
  // Pixels whose x + y is odd take the highlight colour, and the others take the face, two pixels
  // in from the edge.
  if (button.Down() && !button.Pressed()) {
    // Down and let go: a checker of face and white, as the platform shows a latched button.
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
      for (int x = r.Left + 2; x < r.Right - 2; ++x) p.Pixel(x, y, (x + y) % 2 ? clBtnHighlight : clBtnFace);
  }
  // A flat button has an edge only while it is sunk. At rest it has no border.
  if (button.Flat()) {
    if (sunk) p.Edge(r, clBtnShadow, clBtnHighlight);
  } else if (sunk) {
    p.Edge(r, cl3DDkShadow, clBtnHighlight);
    p.Edge(r, clBtnShadow, cl3DLight);
  } else {
    RaisedEdge(p, r);
  }
  TRect client = Whole(button);
  if (sunk) client = {client.Left + 1, client.Top + 1, client.Right + 1, client.Bottom + 1};
  // Speed buttons have no kind, so only the glyph image can be shown.
  TButtonPicture picture{&button.Glyph()->Image(), button.NumGlyphs(), nullptr};
  PaintFace(p, client, picture, button.Caption(), *button.Font(), button.Layout(), button.Margin(), button.Spacing(),
            button.ShownEnabled());
}

// ---- spin edit ----

void PaintSpinEdit(TPainter& p, const TControl& control) {
  const auto& spin = static_cast<const TSpinEdit&>(control);
  // The spin edit is first drawn by the edit's registered look, when there is one, and its two
  // arrow buttons go over it at the rectangles the control gives.
  if (TLookFunction edit = FindLook(TEdit::StaticClass())) edit(p, spin);
  const bool enabled = spin.ShownEnabled();
  GlyphButton(p, spin.ButtonRect(sbUp), kUpArrow, enabled);
  GlyphButton(p, spin.ButtonRect(sbDown), kDownArrow, enabled);
}

// Runs at static initialisation and maps each class to its painter. The flag itself is never read;
// only the calls matter.
const bool registered = [] {
  RegisterLook(TPageControl::StaticClass(), PaintPageControl);
  RegisterLook(TProgressBar::StaticClass(), PaintProgressBar);
  RegisterLook(TTrackBar::StaticClass(), PaintTrackBar);
  RegisterLook(TUpDown::StaticClass(), PaintUpDown);
  RegisterLook(TStatusBar::StaticClass(), PaintStatusBar);
  RegisterLook(TBitBtn::StaticClass(), PaintBitBtn);
  RegisterLook(TSpeedButton::StaticClass(), PaintSpeedButton);
  RegisterLook(TSpinEdit::StaticClass(), PaintSpinEdit);
  return true;
}();

}  // namespace

}  // namespace vcl
