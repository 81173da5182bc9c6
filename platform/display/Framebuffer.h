#pragma once
// A picture in memory: 32 bits a pixel, 0x00RRGGBB, row by row from the top.
// That is the byte order of a 24-bit TrueColor X image on a little-endian
// machine, so a window gets its pixels without conversion.
#include <cstdint>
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

class TFramebuffer {
public:
  TFramebuffer() = default;
  TFramebuffer(int Width, int Height, TPixel Fill = 0);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  TRect Rect() const { return {0, 0, FWidth, FHeight}; }
  TPixel* Row(int Y) { return FPixels.data() + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth); }
  const TPixel* Row(int Y) const {
    return FPixels.data() + static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth);
  }
  TPixel At(int X, int Y) const { return Row(Y)[X]; }
  const std::vector<TPixel>& Pixels() const { return FPixels; }
  void Resize(int Width, int Height);
  // The part of Area (clipped to the picture) as a picture of its own.
  TFramebuffer Crop(TRect Area) const;

  friend bool operator==(const TFramebuffer&, const TFramebuffer&) = default;

private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<TPixel> FPixels;
};

TRect Intersect(const TRect& A, const TRect& B);
// The smallest rectangle around the pixels that differ; empty when none do
// or the sizes differ (then the whole of B is new).
TRect ChangedArea(const TFramebuffer& A, const TFramebuffer& B);

}  // namespace vcl
