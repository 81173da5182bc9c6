#pragma once
// A picture in memory: 32 bits a pixel, 0x00RRGGBB, row by row from the top.
// That is the byte order of a 24-bit TrueColor X image on a little-endian
// machine, so a window gets its pixels without conversion.
//
// A picture has a scale for screens of high density: forms keep their
// coordinates at 96 dpi (logical pixels) and a picture of scale 2 has two of
// its pixels for each of them. Edges are scaled and rounded, not sizes, so
// fills that meet in logical pixels meet in the picture's at any scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Graphics.h"

namespace vcl {

using TPixel = std::uint32_t;

// A colour of the platform (0x00BBGGRR or a system colour) as a pixel.
inline TPixel PixelOf(TColor Color) {
  auto rgb = static_cast<std::uint32_t>(ColorToRGB(Color));
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The picture's pixel at which a logical coordinate lies at a scale.
inline int ScaleCoord(int Logical, double Scale) {
  return Scale == 1 ? Logical : static_cast<int>(std::floor(Logical * Scale + 0.5));
}
// The logical coordinate whose pixels at a scale hold a pixel of the picture.
int UnscaleCoord(int Pixel, double Scale);
TRect ScaleRect(const TRect& Logical, double Scale);

class TFramebuffer {
public:
  TFramebuffer() = default;
  // Width and Height in the picture's own pixels.
  TFramebuffer(int Width, int Height, TPixel Fill = 0);
  // A picture over Width × Height pixels of memory that someone else owns
  // and keeps while the picture lives (a window's memory shared with its X
  // server). A copy owns its pixels; so does the picture once resized.
  static TFramebuffer Over(TPixel* Memory, int Width, int Height);

  TFramebuffer(const TFramebuffer& Other) { *this = Other; }
  TFramebuffer& operator=(const TFramebuffer& Other);
  TFramebuffer(TFramebuffer&& Other) noexcept { *this = std::move(Other); }
  TFramebuffer& operator=(TFramebuffer&& Other) noexcept;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TRect Rect() const { return {0, 0, FWidth, FHeight}; }
  TPixel* Row(int Y) { return FData + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth); }
  const TPixel* Row(int Y) const { return FData + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth); }
  TPixel At(int X, int Y) const { return Row(Y)[X]; }
  std::span<const TPixel> Pixels() const { return {FData, static_cast<std::size_t>(FWidth) * FHeight}; }
  void Resize(int Width, int Height);
  // The part of Area (clipped to the picture) as a picture of its own.
  TFramebuffer Crop(TRect Area) const;
  // Pixels of the picture for each logical pixel: 1, 1.25, 1.5, 2...
  double Scale() const { return FScale; }
  void SetScale(double Scale) { FScale = Scale; }

  // The same pixels, whatever the scale they were painted at.
  friend bool operator==(const TFramebuffer& A, const TFramebuffer& B) {
    return A.FWidth == B.FWidth && A.FHeight == B.FHeight && std::ranges::equal(A.Pixels(), B.Pixels());
  }

private:
  int FWidth = 0;
  int FHeight = 0;
  double FScale = 1;
  std::vector<TPixel> FOwned;  // the pixels, unless they lie over someone else's memory
  TPixel* FData = nullptr;     // the first row's first pixel
};

TRect Intersect(const TRect& A, const TRect& B);
// The smallest rectangle around the pixels that differ; empty when none do
// or the sizes differ (then the whole of B is new).
TRect ChangedArea(const TFramebuffer& A, const TFramebuffer& B);

}  // namespace vcl
