/*
 * Paints into a framebuffer. Each call takes logical coordinates, adds the origin, and converts
 * the edges to device pixels with Device. The clip is kept in device pixels and only narrows.
 * Fills, lines and edges all go through FillRect, so they meet exactly at any scale. Glyphs, icons
 * and images are written pixel by pixel under the clip. At scales other than 1, text and pictures
 * take separate paths that keep the logical layout.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vcl {

TPainter::TPainter(TFramebuffer& Target) : FTarget(Target), FScale(Target.Scale()), FClip(Target.Rect()) {}

// The origin is added before Device, so translation happens in logical pixels and the edges, not
// the sizes, are rounded.
TRect TPainter::DeviceRect(const TRect& Rect) const {
  return {Device(Rect.Left + FOrigin.X), Device(Rect.Top + FOrigin.Y), Device(Rect.Right + FOrigin.X),
          Device(Rect.Bottom + FOrigin.Y)};
}

void TPainter::FillDevice(const TRect& Area, TPixel Pixel) {
  const int width = Area.Width();
  // Area arrives already clipped. Intersect returns an empty rectangle whenever the height is
  // zero, so a positive width means at least one row.
  if (width <= 0) return;
  // Lines pixel by pixel; wider fills copy their first row, which the C
  // library does many pixels at a time.
  TPixel* first = FTarget.Row(Area.Top) + Area.Left;
  if (width < 16) {
    for (int y = Area.Top; y < Area.Bottom; ++y)
      std::fill(FTarget.Row(y) + Area.Left, FTarget.Row(y) + Area.Right, Pixel);
    return;
  }
  std::fill(first, first + width, Pixel);
  for (int y = Area.Top + 1; y < Area.Bottom; ++y)
    std::memcpy(FTarget.Row(y) + Area.Left, first, static_cast<std::size_t>(width) * sizeof(TPixel));
}

void TPainter::InvertDevice(const TRect& Area) {
  // XOR with 0xFFFFFF flips the colour bits and keeps the top byte; inverting twice restores the
  // pixel.
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) FTarget.Row(y)[x] ^= 0xFFFFFF;
}

void TPainter::Translate(int DX, int DY) {
  FOrigin.X += DX;
  FOrigin.Y += DY;
}

// Intersecting with the current clip means nested calls can only shrink it.
void TPainter::ClipTo(const TRect& Rect) { FClip = Intersect(FClip, DeviceRect(Rect)); }

// True when Rect in device pixels contains the whole current clip, so nothing painted earlier
// under the clip would show.
bool TPainter::Covers(const TRect& Rect) const {
  const TRect r = DeviceRect(Rect);
  return r.Left <= FClip.Left && r.Top <= FClip.Top && r.Right >= FClip.Right && r.Bottom >= FClip.Bottom;
}

void TPainter::FillRect(const TRect& Rect, TColor Color) {
  FillDevice(Intersect(FClip, DeviceRect(Rect)), PixelOf(Color));
}

void TPainter::Pixel(int X, int Y, TColor Color) {
  // At scale 2 a logical pixel fills a 2×2 block, so it goes through FillRect.
  if (FScale != 1) return FillRect({X, Y, X + 1, Y + 1}, Color);
  TPoint p{X + FOrigin.X, Y + FOrigin.Y};
  if (FClip.Contains(p)) FTarget.Row(p.Y)[p.X] = PixelOf(Color);
}

void TPainter::HLine(int X1, int X2, int Y, TColor Color) { FillRect({X1, Y, X2, Y + 1}, Color); }
void TPainter::VLine(int X, int Y1, int Y2, TColor Color) { FillRect({X, Y1, X + 1, Y2}, Color); }

void TPainter::Frame(const TRect& Rect, TColor Color) {
  TRect r = Rect;
  Edge(r, Color, Color);
}

// The top and left lines stop one short and the bottom and right lines take the corners. Example:
// on {0, 0, 4, 3} the top-left colour covers (0..2, 0) and (0, 0..1), and the bottom-right colour
// covers the rest of the outline.
void TPainter::Edge(TRect& Rect, TColor TopLeft, TColor BottomRight) {
  if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
  HLine(Rect.Left, Rect.Right - 1, Rect.Top, TopLeft);
  VLine(Rect.Left, Rect.Top, Rect.Bottom - 1, TopLeft);
  HLine(Rect.Left, Rect.Right, Rect.Bottom - 1, BottomRight);
  VLine(Rect.Right - 1, Rect.Top, Rect.Bottom - 1, BottomRight);
  Rect = {Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
}

void TPainter::FocusRect(const TRect& Rect) {
  // Pixels are inverted rather than painted, so drawing the same focus rectangle again erases it.
  auto invert = [&](int x, int y) {
    if (FScale != 1) return InvertDevice(Intersect(FClip, DeviceRect({x, y, x + 1, y + 1})));
    TPoint p{x + FOrigin.X, y + FOrigin.Y};
    if (FClip.Contains(p)) FTarget.Row(p.Y)[p.X] ^= 0xFFFFFF;
  };
  // The dots keep one phase all around, as the classic desktop draws them.
  for (int x = Rect.Left; x < Rect.Right; ++x) {
    if ((x - Rect.Left) % 2 == 0) invert(x, Rect.Top);
    // The bottom row's phase is shifted by Height - 1 so the dots keep alternating around the
    // corner. Rows and columns of a 1-high or 1-wide rectangle are not inverted twice, which would
    // undo them.
    if ((x - Rect.Left + Rect.Height() - 1) % 2 == 0 && Rect.Height() > 1) invert(x, Rect.Bottom - 1);
  }
  for (int y = Rect.Top + 1; y < Rect.Bottom - 1; ++y) {
    if ((y - Rect.Top) % 2 == 0) invert(Rect.Left, y);
    if ((y - Rect.Top + Rect.Width() - 1) % 2 == 0 && Rect.Width() > 1) invert(Rect.Right - 1, y);
  }
}

void TPainter::Pattern(int X, int Y, TPixelRows Rows, char Mark, TColor Color) {
  int y = Y;
  for (std::string_view row : Rows) {
    for (std::size_t x = 0; x < row.size(); ++x)
      if (row[x] == Mark) Pixel(X + static_cast<int>(x), y, Color);
    ++y;
  }
}

namespace {

// A pixel of a glyph of coverage A (0 to 255) over P.
inline void BlendPixel(TPixel& P, unsigned A, TPixel Color) {
  if (A == 0) return;
  if (A == 255) {
    P = Color;
    return;
  }
  // Each channel (f * a + b * (255 - a) + 127) / 255, red and blue side by
  // side in one word: with t = v + 128, (t + (t >> 8)) >> 8 is that quotient
  // exactly for every v up to 255 * 255, and no lane overflows.
  const unsigned rest = 255 - A;
  std::uint32_t rb = (Color & 0xFF00FFu) * A + (P & 0xFF00FFu) * rest + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t g = ((Color >> 8) & 0xFFu) * A + ((P >> 8) & 0xFFu) * rest + 0x80u;
  // Example: colour 255 over 0 at A 128 gives v = 32640, t = 32768, (32768 + 128) >> 8 = 128. In
  // the red and blue lanes, v + 128 stays below 65536, so lanes never carry into each other.
  g = (g + (g >> 8)) >> 8;
  P = rb | (g << 8);
}

}  // namespace

void TPainter::Blend(int X, int Y, const TGlyph& Glyph, TPixel Color) {
  // The clip is converted into glyph columns and rows: columns from..to-1 and rows top..bottom-1
  // are visible. X and Y are device pixels.
  const int from = std::max(0, FClip.Left - X), to = std::min(Glyph.Width, FClip.Right - X);
  const int top = std::max(0, FClip.Top - Y), bottom = std::min(Glyph.Height, FClip.Bottom - Y);
  if (from >= to) return;
  if (!Glyph.Solid.empty()) {
    // Columns from .. to - 1 (at most 32 of them), as bits.
    const std::uint32_t columns =
        (to == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << to) - 1) & ~((std::uint32_t{1} << from) - 1);
    // Example of the mask: from 2 and to 5 give 0b11111 & ~0b11 = 0b11100. Shifting by 32 is
    // undefined, so to == 32 takes all ones instead.
    for (int gy = top; gy < bottom; ++gy) {
      std::uint32_t bits = Glyph.Solid[static_cast<std::size_t>(gy)] & columns;
      TPixel* out = FTarget.Row(Y + gy) + X;
      // Each loop step writes the lowest set column and clears it with bits &= bits - 1.
      for (; bits; bits &= bits - 1) out[std::countr_zero(bits)] = Color;
    }
    return;
  }
  for (int gy = top; gy < bottom; ++gy) {
    TPixel* out = FTarget.Row(Y + gy) + X;
    const std::uint8_t* coverage = Glyph.Coverage.data() + static_cast<std::size_t>(gy * Glyph.Width);
    int gx = from;
    // Four pixels at a time where the glyph is blank or solid there, as
    // most of even a smoothed glyph is.
    for (; gx + 4 <= to; gx += 4) {
      std::uint32_t four;
      // memcpy reads four coverage bytes without an alignment requirement.
      std::memcpy(&four, coverage + gx, 4);
      if (four == 0) continue;
      if (four == 0xFFFFFFFFu) {
        std::fill(out + gx, out + gx + 4, Color);
        continue;
      }
      for (int k = 0; k < 4; ++k) BlendPixel(out[gx + k], coverage[gx + k], Color);
    }
    for (; gx < to; ++gx) BlendPixel(out[gx], coverage[gx], Color);
  }
}

int TPainter::TextOut(int X, int Y, std::string_view Text, TFontFace* Face, TColor Color, bool Underline) {
  // With no face nothing is drawn, and X is returned as the end.
  if (!Face) return X;
  Color = TextColorToRGB(Color);  // the dark scheme lightens dark text
  TPixel pixel = PixelOf(Color);
  if (FScale != 1) {
    const int end = ScaledTextOut(X, Y, Text, Face, pixel);
    if (Underline) HLine(X, end, Y + Face->Ascent() + 1, Color);
    return end;
  }
  // Pen and baseline are in device pixels; the end is converted back to logical by subtracting the
  // origin.
  int baseline = Y + Face->Ascent() + FOrigin.Y;
  int pen = X + FOrigin.X;
  for (std::size_t pos = 0; pos < Text.size();) {
    const TGlyph& glyph = Face->Glyph(DecodeUtf8(Text, pos));
    Blend(pen + glyph.Left, baseline - glyph.Top, glyph, pixel);
    pen += glyph.Advance;
  }
  // The underline lies one row below the baseline and spans exactly the advance of the drawn text.
  if (Underline) HLine(X, pen - FOrigin.X, Y + Face->Ascent() + 1, Color);
  return pen - FOrigin.X;
}

int TPainter::ScaledTextOut(int X, int Y, std::string_view Text, TFontFace* Face, TPixel Pixel) {
  // The glyphs of the larger font, each where the logical layout puts it.
  TFontFace* drawn = Face->Scaled(FScale);
  // Glyphs come from the scaled face, but pen advances come from the logical face, so glyph
  // positions and the returned end match the layout at scale 1.
  const int baseline = Device(Y + FOrigin.Y + Face->Ascent());
  int pen = X + FOrigin.X;
  for (std::size_t pos = 0; pos < Text.size();) {
    const char32_t code = DecodeUtf8(Text, pos);
    const TGlyph& glyph = drawn->Glyph(code);
    Blend(Device(pen) + glyph.Left, baseline - glyph.Top, glyph, Pixel);
    pen += Face->Glyph(code).Advance;
  }
  return pen - FOrigin.X;
}

void TPainter::DrawTextLine(int X, int Y, std::string_view Text, TFontFace* Face, TColor Color, bool Accelerators) {
  if (!Accelerators) {
    TextOut(X, Y, Text, Face, Color);
    return;
  }
  // "&x" underlines x, "&&" is one '&'.
  std::size_t start = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    // A trailing '&' with nothing after it is drawn as written.
    if (Text[i] != '&' || i + 1 >= Text.size()) continue;
    X = TextOut(X, Y, Text.substr(start, i - start), Face, Color);
    std::size_t next = i + 1;
    // next moves past one whole UTF-8 code point, so a multibyte letter after '&' is underlined
    // whole. Example: "Sa&ve" draws "Sa", an underlined "v", then "e".
    DecodeUtf8(Text, next);
    X = TextOut(X, Y, Text.substr(i + 1, next - i - 1), Face, Color, Text[i + 1] != '&');
    start = next;
    // The loop's ++i then resumes right after the marked letter.
    i = next - 1;
  }
  TextOut(X, Y, Text.substr(start), Face, Color);
}

namespace {

int VisibleWidth(std::string_view line, TFontFace* face, bool accelerators) {
  return face->TextWidth(accelerators ? StripHotkey(line) : std::string(line));
}

}  // namespace

std::vector<std::string> TPainter::WrapLines(std::string_view Text, TFontFace* Face, int Width, bool WordWrap) {
  if (WordWrap && Face) return WrapTextLines(Text, Width, [Face](std::string_view run) { return Face->TextWidth(run); });
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    std::size_t end = Text.find('\n', start);
    std::string_view line = Text.substr(start, end == std::string_view::npos ? end : end - start);
    // Trailing '\r' is dropped so CRLF text splits cleanly. Example: "a\r\nb\n" gives "a", "b" and
    // a final empty line; empty text gives one empty line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

void TPainter::DrawText(const TRect& Rect, std::string_view Text, const TFont& Font, TColor Color,
                        const TTextFormat& Format) {
  TFontFace* face = FaceFor(Font);
  if (!face) return;
  std::vector<std::string> lines = WrapLines(Text, face, Rect.Width(), Format.WordWrap);
  int height = face->LineHeight() * static_cast<int>(lines.size());
  int y = Format.Layout == tlCenter ? Rect.Top + (Rect.Height() - height) / 2
          : Format.Layout == tlBottom ? Rect.Bottom - height
                                      : Rect.Top;
  bool underline = Font.Style().Contains(fsUnderline);
  for (const std::string& line : lines) {
    int width = VisibleWidth(line, face, Format.Accelerators);
    int x = Format.Align == taCenter ? Rect.Left + (Rect.Width() - width) / 2
            : Format.Align == taRightJustify ? Rect.Right - width
                                             : Rect.Left;
    // The font's underline is drawn here over the visible width; an accelerator only underlines
    // its own letter inside DrawTextLine.
    auto draw = [&](int dx, TColor color) {
      DrawTextLine(x + dx, y + dx, line, face, color, Format.Accelerators);
      if (underline) HLine(x + dx, x + dx + width, y + dx + face->Ascent() + 1, color);
    };
    if (Format.Disabled) {
      draw(1, clBtnHighlight);
      draw(0, clBtnShadow);
    } else {
      draw(0, Color);
    }
    y += face->LineHeight();
  }
}

template <class F>
void TPainter::Stretch(const TRect& Rect, int Width, int Height, F At) {
  const TRect whole = DeviceRect(Rect);
  const TRect area = Intersect(FClip, whole);
  // Source positions come from the whole scaled rect, not the clipped part, so clipping never
  // shifts the picture.
  if (area.Width() <= 0 || Width <= 0 || Height <= 0) return;
  // The source column depends only on x, so it is worked out once per column. Example: whole width
  // 48 over 32 source columns maps offset 47 to 47 * 32 / 48 = 31.
  std::vector<int> columns(static_cast<std::size_t>(area.Width()));
  for (int x = area.Left; x < area.Right; ++x)
    columns[static_cast<std::size_t>(x - area.Left)] = (x - whole.Left) * Width / whole.Width();
  for (int y = area.Top; y < area.Bottom; ++y) {
    const int sy = (y - whole.Top) * Height / whole.Height();
    TPixel* row = FTarget.Row(y);
    for (int x = area.Left; x < area.Right; ++x) {
      TPixel pixel = 0;
      if (At(columns[static_cast<std::size_t>(x - area.Left)], sy, pixel)) row[x] = pixel;
    }
  }
}

void TPainter::DrawIcon(int X, int Y, const TIconImage& Icon, int Scale) {
  if (FScale != 1) {
    // Every pixel of the icon counts, also where it is shown smaller.
    const int size = TIconImage::Size / Scale;
    // At is returning false leaves the target pixel as it was, which keeps transparent icon
    // pixels.
    Stretch({X, Y, X + size, Y + size}, TIconImage::Size, TIconImage::Size, [&Icon](int x, int y, TPixel& pixel) {
      if (Icon.IsTransparent(x, y)) return false;
      pixel = PixelOf(Icon.Color(x, y));
      return true;
    });
    return;
  }
  std::array<TPixel, 16> palette;
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = PixelOf(Icon.Palette[i]);
  // Scale 2 halves the icon (every other pixel), as a caption bar shows it.
  const int size = TIconImage::Size / Scale;
  const TRect place = DeviceRect({X, Y, X + size, Y + size});
  const TRect shown = Intersect(place, FClip);
  for (int y = shown.Top; y < shown.Bottom; ++y) {
    TPixel* out = FTarget.Row(y);
    // Here Scale is the icon's own shrink factor, separate from FScale: at 2 only every other icon
    // pixel is read. The palette index is masked to 16 entries.
    const int iy = (y - place.Top) * Scale;
    for (int x = shown.Left; x < shown.Right; ++x) {
      const int ix = (x - place.Left) * Scale;
      if (!Icon.IsTransparent(ix, iy)) out[x] = palette[Icon.Index(ix, iy) & 0x0F];
    }
  }
}

void TPainter::DrawImage(const TRect& Rect, const TPixelImage& Image) {
  if (Image.Width <= 0 || Image.Height <= 0 || Rect.Width() <= 0 || Rect.Height() <= 0) return;
  if (FScale != 1) {
    Stretch(Rect, Image.Width, Image.Height, [&Image](int x, int y, TPixel& pixel) {
      pixel = PixelOf(Image.Pixels[static_cast<std::size_t>(y * Image.Width + x)]);
      return true;
    });
    return;
  }
  // Each target pixel goes through Pixel, which does the clipping. Example: a 10-wide rect over a
  // 5-wide image reads x * 5 / 10, showing each source column twice.
  for (int y = Rect.Top; y < Rect.Bottom; ++y) {
    int sy = (y - Rect.Top) * Image.Height / Rect.Height();
    for (int x = Rect.Left; x < Rect.Right; ++x) {
      int sx = (x - Rect.Left) * Image.Width / Rect.Width();
      Pixel(x, y, Image.Pixels[static_cast<std::size_t>(sy * Image.Width + sx)]);
    }
  }
}

}  // namespace vcl
