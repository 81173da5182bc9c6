#pragma once
// What of a form must be painted again before the screen shows it: a few
// rectangles in the coordinates of the form's picture (frame included).
//
// How damage flows: a control that changes what it shows calls Invalidate
// (or InvalidateRect for a part of itself); TControl turns that into its
// place on the form, clipped by the client areas of its parents, and adds it
// to the form's damage, which tells the display once. Before it waits for
// the next input, the display takes the damage, paints those rectangles
// only, and puts them on the screen. A change that shows nothing (a hidden
// control, a form not shown) adds nothing, and nothing is painted or put.
#include <vector>

#include "platform/ui/Geometry.h"

namespace vcl {

class TDamage {
public:
  // More rectangles than this are merged: painting a little more costs less
  // than walking the controls once for each of many small pieces.
  static constexpr std::size_t kMaxRects = 8;

  // Adds a rectangle; an empty one adds nothing. Rectangles that overlap or
  // nearly touch become one.
  void Add(const TRect& Rect);
  bool Empty() const { return FRects.empty(); }
  const std::vector<TRect>& Rects() const { return FRects; }
  // The smallest rectangle around all of it.
  TRect Bounds() const;
  // Hands the rectangles over and forgets them.
  std::vector<TRect> Take();
  void Clear() { FRects.clear(); }

private:
  std::vector<TRect> FRects;
};

// The smallest rectangle around both; an empty rectangle counts as none.
TRect UnionRect(const TRect& A, const TRect& B);
// The common part; empty ({}) when they do not overlap.
TRect IntersectRect(const TRect& A, const TRect& B);
inline bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
inline TRect OffsetRect(const TRect& R, int DX, int DY) { return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY}; }

}  // namespace vcl
