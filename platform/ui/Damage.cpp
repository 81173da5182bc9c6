#include "platform/ui/Damage.h"

#include <algorithm>
#include <cstdint>

namespace vcl {

namespace {

std::int64_t Area(const TRect& r) { return IsEmptyRect(r) ? 0 : std::int64_t{r.Width()} * r.Height(); }

// What joining two rectangles paints that neither holds (overlap counted as
// saved); joining pays when it is small.
std::int64_t Waste(const TRect& a, const TRect& b) {
  return Area(UnionRect(a, b)) - Area(a) - Area(b) + Area(IntersectRect(a, b));
}

// Rectangles closer than this, in wasted pixels, are painted as one.
constexpr std::int64_t kJoinSlack = 256;

}  // namespace

TRect UnionRect(const TRect& A, const TRect& B) {
  if (IsEmptyRect(A)) return B;
  if (IsEmptyRect(B)) return A;
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom)};
}

TRect IntersectRect(const TRect& A, const TRect& B) {
  TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  return IsEmptyRect(r) ? TRect{} : r;
}

void TDamage::Add(const TRect& Rect) {
  if (IsEmptyRect(Rect)) return;
  TRect r = Rect;
  // Joining may make the rectangle reach others: join until nothing is close.
  for (bool joined = true; joined;) {
    joined = false;
    for (auto it = FRects.begin(); it != FRects.end(); ++it) {
      if (Waste(*it, r) > kJoinSlack) continue;
      r = UnionRect(*it, r);
      FRects.erase(it);
      joined = true;
      break;
    }
  }
  if (FRects.size() < kMaxRects) {
    FRects.push_back(r);
    return;
  }
  // Too many: the new one joins the rectangle it wastes least with.
  auto best = std::min_element(FRects.begin(), FRects.end(),
                               [&r](const TRect& a, const TRect& b) { return Waste(a, r) < Waste(b, r); });
  TRect merged = UnionRect(*best, r);
  FRects.erase(best);
  Add(merged);
}

TRect TDamage::Bounds() const {
  TRect all;
  for (const TRect& r : FRects) all = UnionRect(all, r);
  return all;
}

std::vector<TRect> TDamage::Take() {
  std::vector<TRect> rects;
  rects.swap(FRects);
  return rects;
}

}  // namespace vcl
