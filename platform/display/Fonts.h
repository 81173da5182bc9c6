#pragma once
// Text through FreeType. The forms' "Tahoma" at 11 pixels is drawn with the
// bitmap strikes of the Tahoma that Debian's fonts-wine ships, which give the
// classic look pixel for pixel; every other face and size is drawn with
// DejaVu Sans, anti-aliased. Sizes are taken at a fixed 96 dpi. Glyphs are
// rendered once per face and size and kept.
//
// On a scaled picture text is laid out with these faces (in logical pixels)
// and drawn with the same font file at the scaled size: a bitmap strike where
// the file has one of that size, anti-aliased outlines otherwise.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Graphics.h"

namespace vcl {

// One character's picture: coverage 0..255 per pixel, placed relative to the
// pen on the baseline.
struct TGlyph {
  int Advance = 0;
  int Left = 0;  // from the pen to the first column
  int Top = 0;   // from the baseline up to the first row
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Coverage;
  // For a glyph of solid pixels only (a bitmap strike) at most 32 wide, its
  // rows as bits, the first column lowest, so that it is drawn pixel by set
  // pixel; empty for any other.
  std::vector<std::uint32_t> Solid;
};

// A font file at one pixel size.
class TFontFace {
public:
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  // Raises EInvalidOperation when FreeType cannot read the file.
  static std::unique_ptr<TFontFace> Load(const std::string& Path, int PixelSize, bool Antialiased);

  // Pixels above and below the baseline, from the font's Windows metrics.
  int Ascent() const { return FAscent; }
  int Descent() const { return FDescent; }
  int LineHeight() const { return FAscent + FDescent; }
  const TGlyph& Glyph(char32_t Code);
  int TextWidth(std::string_view Text);
  void ClearGlyphs();
  // The same font at Scale times this size; this face itself at 1 or when
  // the font cannot be had at that size.
  TFontFace* Scaled(double Scale);

private:
  struct TImpl;
  explicit TFontFace(std::unique_ptr<TImpl> Impl);
  TGlyph Render(char32_t Code);

  std::unique_ptr<TImpl> FImpl;
  std::string FPath;
  int FPixelSize = 0;
  double FScaledFor = 1;  // the scale last asked for, and its face
  TFontFace* FScaled = this;
  int FAscent = 0;
  int FDescent = 0;
  std::vector<TGlyph> FLatin1;  // the first 256 code points, rendered on first use
  std::vector<bool> FLatin1Done;
  std::unordered_map<char32_t, TGlyph> FOthers;
};

// The face a font is drawn with; null when no font file could be loaded (said
// once on standard error).
TFontFace* FaceFor(const TFont& Font);
// The frame's and the menus' own text: Tahoma at 11 pixels.
TFontFace* SystemFace(bool Bold = false);
// One line of text: its width and the line height.
TSize MeasureText(const TFont& Font, std::string_view Text);
// Forgets every rendered glyph (the faces stay loaded).
void ClearGlyphCaches();

// The next code point of UTF-8 text from Pos, which moves past it; a byte that
// starts no valid sequence stands for itself (Latin-1).
char32_t DecodeUtf8(std::string_view Text, std::size_t& Pos);

}  // namespace vcl
