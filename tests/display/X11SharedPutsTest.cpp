// Rectangles put through the ring of shared memory land on the server as
// they were painted, also when the ring comes round to pixels the server has
// not read yet.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/display/X11SharedPuts.h"
#include "tests/display/X11Driver.h"

namespace vcl {
namespace {

TFramebuffer Grab(Display* X, Drawable From, int Width, int Height) {
  XImage* image = XGetImage(X, From, 0, 0, static_cast<unsigned>(Width), static_cast<unsigned>(Height), AllPlanes, ZPixmap);
  TFramebuffer picture(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) picture.Row(y)[x] = XGetPixel(image, x, y) & 0xFFFFFF;
  XDestroyImage(image);
  return picture;
}

void Fill(TFramebuffer& Picture, const TRect& Area, TPixel Pixel) {
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) Picture.Row(y)[x] = Pixel;
}

TEST(X11SharedPuts, PutsLandAsPaintedWhenTheRingComesRoundOnUnreadPixels) {
  Display* x = std::getenv("DISPLAY") ? xtest::OpenDisplay() : nullptr;
  if (!x) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
  XVisualInfo visual{};
  ASSERT_TRUE(XMatchVisualInfo(x, DefaultScreen(x), 24, TrueColor, &visual));
  auto puts = TX11SharedPuts::Make(x, visual);
  if (!puts) GTEST_SKIP() << "the X server shares no memory with this program";
  constexpr int kSide = 256, kStrip = 8;
  const Pixmap target = XCreatePixmap(x, DefaultRootWindow(x), kSide, kSide, 24);
  const GC gc = XCreateGC(x, target, 0, nullptr);
  TFramebuffer picture(kSide, kSide);
  auto put = [&](int top, int rows, TPixel pixel) {
    const TRect strip{0, top, kSide, top + rows};
    Fill(picture, strip, pixel);
    ASSERT_TRUE(puts->Put(target, gc, picture, strip, {0, static_cast<short>(top)}));
  };
  // The whole picture, strip by strip from the bottom: the ring, grown to the
  // picture's size, is full, and nothing has been read back from the server.
  for (int top = kSide - kStrip; top >= 0; top -= kStrip) put(top, kStrip, 0x102030 + static_cast<TPixel>(top));
  EXPECT_EQ(puts->Capacity(), static_cast<std::size_t>(kSide) * kSide * sizeof(TPixel));
  // The top half again, in other colours: its pixels go where the bottom
  // half's waited in the ring, which the server must have read first.
  for (int top = 0; top < kSide / 2; top += kStrip / 2) put(top, kStrip / 2, 0xA0B0C0 + static_cast<TPixel>(top));
  EXPECT_TRUE(Grab(x, target, kSide, kSide) == picture);
  puts.reset();
  XFreeGC(x, gc);
  XFreePixmap(x, target);
  XCloseDisplay(x);
}

}  // namespace
}  // namespace vcl
