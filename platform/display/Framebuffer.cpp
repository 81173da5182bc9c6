/*
 * A picture's pixels live either in its own vector or in memory owned elsewhere, and FData points
 * at whichever holds them. A copy always owns its pixels. A move keeps foreign memory foreign and
 * leaves the source empty. Resize always switches to owned, zeroed pixels. The free functions
 * convert logical coordinates to picture pixels, clip rectangles and find where two pictures
 * differ.
 */
#include "platform/display/Framebuffer.h"

#include <algorithm>
#include <cstring>

namespace vcl {

TFramebuffer::TFramebuffer(int Width, int Height, TPixel Fill)
    : FWidth(std::max(Width, 0)),
      FHeight(std::max(Height, 0)),
      FOwned(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), Fill),
      FData(FOwned.data()) {}

TFramebuffer TFramebuffer::Over(TPixel* Memory, int Width, int Height) {
  TFramebuffer picture;
  picture.FWidth = std::max(Width, 0);
  picture.FHeight = std::max(Height, 0);
  picture.FData = Memory;
  return picture;
}

TFramebuffer& TFramebuffer::operator=(const TFramebuffer& Other) {
  if (this == &Other) return *this;
  FWidth = Other.FWidth;
  FHeight = Other.FHeight;
  FScale = Other.FScale;
  // Copies through Pixels(), so a source lying over foreign memory still gives a picture that owns
  // its pixels.
  FOwned.assign(Other.Pixels().begin(), Other.Pixels().end());
  FData = FOwned.data();
  return *this;
}

TFramebuffer& TFramebuffer::operator=(TFramebuffer&& Other) noexcept {
  if (this == &Other) return *this;
  // This is checked before the move empties Other, because it decides whether FData follows the
  // moved vector or keeps pointing at the foreign memory.
  const bool owned = Other.FData == Other.FOwned.data();
  FWidth = std::exchange(Other.FWidth, 0);
  FHeight = std::exchange(Other.FHeight, 0);
  FScale = Other.FScale;
  FOwned = std::move(Other.FOwned);  // the buffer moves with its address
  FData = owned ? FOwned.data() : Other.FData;
  Other.FOwned.clear();
  Other.FData = Other.FOwned.data();
  return *this;
}

void TFramebuffer::Resize(int Width, int Height) {
  FWidth = std::max(Width, 0);
  FHeight = std::max(Height, 0);
  // Old pixels are discarded and every pixel becomes 0; the scale is kept.
  FOwned.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0);
  FData = FOwned.data();
}

TFramebuffer TFramebuffer::Crop(TRect Area) const {
  // Example: Area {-5, 2, 10, 6} on an 8×8 picture clips to {0, 2, 8, 6}, giving an 8×4 picture of
  // rows 2 to 5. An area wholly outside gives a 0×0 picture and copies nothing.
  Area = Intersect(Area, Rect());
  TFramebuffer out(Area.Width(), Area.Height());
  for (int y = 0; y < out.Height(); ++y)
    std::memcpy(out.Row(y), Row(Area.Top + y) + Area.Left, sizeof(TPixel) * static_cast<std::size_t>(out.Width()));
  return out;
}

int UnscaleCoord(int Pixel, double Scale) {
  if (Scale == 1) return Pixel;
  // The floor is only an estimate; the loops move it to the largest logical coordinate whose
  // scaled edge is at most Pixel. Example at 1.5: pixel 2 gives 1, since ScaleCoord(1) is 2 and
  // ScaleCoord(2) is 3.
  int logical = static_cast<int>(std::floor(Pixel / Scale));
  while (ScaleCoord(logical + 1, Scale) <= Pixel) ++logical;
  while (ScaleCoord(logical, Scale) > Pixel) --logical;
  return logical;
}

TRect ScaleRect(const TRect& Logical, double Scale) {
  return {ScaleCoord(Logical.Left, Scale), ScaleCoord(Logical.Top, Scale), ScaleCoord(Logical.Right, Scale),
          ScaleCoord(Logical.Bottom, Scale)};
}

TRect Intersect(const TRect& A, const TRect& B) {
  TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (r.Right <= r.Left || r.Bottom <= r.Top) return {};
  return r;
}

TRect ChangedArea(const TFramebuffer& A, const TFramebuffer& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return B.Rect();
  // The edges start inverted so the first differing row sets them all; when no row differs, Right
  // stays at or below Left and the result is empty.
  TRect area{B.Width(), B.Height(), 0, 0};
  for (int y = 0; y < B.Height(); ++y) {
    const TPixel* a = A.Row(y);
    const TPixel* b = B.Row(y);
    if (std::memcmp(a, b, sizeof(TPixel) * static_cast<std::size_t>(B.Width())) == 0) continue;
    int left = 0, right = B.Width();
    while (a[left] == b[left]) ++left;
    while (a[right - 1] == b[right - 1]) --right;
    area = {std::min(area.Left, left), std::min(area.Top, y), std::max(area.Right, right), y + 1};
  }
  return area.Right > area.Left ? area : TRect{};
}

}  // namespace vcl
