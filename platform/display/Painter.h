#pragma once
// Drawing primitives over a framebuffer: fills, lines, 3D edges, text runs
// and pictures, all clipped. A painter has an origin and a clip rectangle;
// TPainter::TSaved restores both when it goes, so a control's look can move
// and clip freely.
//
// Coordinates are logical (96 dpi) pixels; the painter draws them at the
// framebuffer's scale, so looks never see it: a one-pixel line is two pixels
// thick at 2x, text is drawn with the font at twice the size (placed by its
// logical layout, so carets and selections still fit it), icons and pictures
// are scaled by nearest neighbour.
#include <span>
#include <string_view>

#include "platform/display/Fonts.h"
#include "platform/display/Framebuffer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Images.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {

// A small picture in characters, one string a row (glyphs of boxes and marks).
using TPixelRows = std::span<const std::string_view>;

// How a text is laid out in a rectangle.
struct TTextFormat {
  TAlignment Align = taLeftJustify;
  TTextLayout Layout = tlTop;  // tlTop, tlCenter, tlBottom
  bool WordWrap = false;
  bool Accelerators = false;  // '&' underlines the next character, "&&" shows one
  bool Disabled = false;      // embossed: white below right, grey on top
};

class TPainter {
public:
  explicit TPainter(TFramebuffer& Target);

  // Restores the origin and the clip rectangle of the moment it was made.
  class TSaved {
  public:
    explicit TSaved(TPainter& P) : FPainter(P), FOrigin(P.FOrigin), FClip(P.FClip) {}
    ~TSaved() {
      FPainter.FOrigin = FOrigin;
      FPainter.FClip = FClip;
    }
    TSaved(const TSaved&) = delete;
    TSaved& operator=(const TSaved&) = delete;

  private:
    TPainter& FPainter;
    TPoint FOrigin;
    TRect FClip;
  };

  // Moves the origin; later coordinates are relative to it.
  void Translate(int DX, int DY);
  // Narrows the clip to a rectangle in current coordinates.
  void ClipTo(const TRect& Rect);
  bool Clipped() const { return FClip.Width() <= 0; }
  // Whether a rectangle in current coordinates holds all that the clip lets through.
  bool Covers(const TRect& Rect) const;

  void FillRect(const TRect& Rect, TColor Color);
  void Pixel(int X, int Y, TColor Color);
  void HLine(int X1, int X2, int Y, TColor Color);  // X2 excluded
  void VLine(int X, int Y1, int Y2, TColor Color);  // Y2 excluded
  void Frame(const TRect& Rect, TColor Color);
  // One-pixel edge, TopLeft on the top and left; Rect shrinks inside it.
  void Edge(TRect& Rect, TColor TopLeft, TColor BottomRight);
  // The dotted focus rectangle (every other pixel inverted).
  void FocusRect(const TRect& Rect);
  // Pixels where a pattern has Mark, one string per row.
  void Pattern(int X, int Y, TPixelRows Rows, char Mark, TColor Color);

  // One line of text with its top-left at (X, Y); returns the pen's end.
  int TextOut(int X, int Y, std::string_view Text, TFontFace* Face, TColor Color, bool Underline = false);
  // Text laid out in a rectangle as Format says.
  void DrawText(const TRect& Rect, std::string_view Text, const TFont& Font, TColor Color, const TTextFormat& Format);
  // Lines of text as DrawText breaks them for a width (WordWrap).
  static std::vector<std::string> WrapLines(std::string_view Text, TFontFace* Face, int Width, bool WordWrap);

  void DrawIcon(int X, int Y, const TIconImage& Icon, int Scale = 1);
  // A picture stretched to Rect (or drawn as it is when Rect has its size).
  void DrawImage(const TRect& Rect, const TPixelImage& Image);

private:
  int Device(int Logical) const { return ScaleCoord(Logical, FScale); }
  // A rectangle in current coordinates as pixels of the framebuffer.
  TRect DeviceRect(const TRect& Rect) const;
  void FillDevice(const TRect& Area, TPixel Pixel);
  void InvertDevice(const TRect& Area);
  // TextOut at a scale other than 1; the pen's end in current coordinates.
  int ScaledTextOut(int X, int Y, std::string_view Text, TFontFace* Face, TPixel Pixel);
  // A picture of Width x Height pixels scaled into a rectangle (current
  // coordinates) by nearest neighbour; At(x, y) gives a source pixel's colour
  // and false for a see-through one.
  template <class F>
  void Stretch(const TRect& Rect, int Width, int Height, F At);
  void Blend(int X, int Y, const TGlyph& Glyph, TPixel Color);
  void DrawTextLine(int X, int Y, std::string_view Text, TFontFace* Face, TColor Color, bool Accelerators);

  TFramebuffer& FTarget;
  double FScale;
  TPoint FOrigin;
  TRect FClip;  // in the framebuffer's coordinates
};

}  // namespace vcl
