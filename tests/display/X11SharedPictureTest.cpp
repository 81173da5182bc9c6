// A window's picture in memory shared with the X server: what is put lands
// as painted, and painting waits for the server only where it has not read
// a put yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/display/X11SharedPicture.h"
#include "tests/display/X11Driver.h"

namespace vcl {
namespace {

void Fill(TFramebuffer& Picture, const TRect& Area, TPixel Pixel) {
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) Picture.Row(y)[x] = Pixel;
}

// A picture over memory it does not own paints into that memory; a copy owns
// its pixels, a moved picture still paints into the memory, and a resized
// one lets go of it.
TEST(FramebufferOverMemory, PaintsIntoItWhileCopiesAndResizesLetGo) {
  std::vector<TPixel> memory(6, 0x111111);
  TFramebuffer over = TFramebuffer::Over(memory.data(), 3, 2);
  over.Row(1)[2] = 0x222222;
  EXPECT_EQ(memory[5], 0x222222u);
  TFramebuffer copy = over;
  copy.Row(0)[0] = 0x333333;
  EXPECT_EQ(memory[0], 0x111111u);
  EXPECT_TRUE(copy.At(2, 1) == 0x222222u && !(copy == over));
  TFramebuffer moved = std::move(over);
  moved.Row(0)[1] = 0x444444;
  EXPECT_EQ(memory[1], 0x444444u);
  moved.Resize(3, 2);
  moved.Row(0)[2] = 0x555555;
  EXPECT_EQ(memory[2], 0x111111u);
}

TEST(X11SharedPicture, PaintingWaitsOnlyForUnreadPutsOfThePixelsItPaints) {
  Display* x = std::getenv("DISPLAY") ? xtest::OpenDisplay() : nullptr;
  if (!x) GTEST_SKIP() << "no X server: tools/run-tests starts Xvfb for this test";
  XVisualInfo visual{};
  ASSERT_TRUE(XMatchVisualInfo(x, DefaultScreen(x), 24, TrueColor, &visual));
  if (!TX11SharedPicture::Offered(x)) GTEST_SKIP() << "the X server shares no memory with this program";
  constexpr int kSide = 64;
  auto shared = TX11SharedPicture::Make(x, visual, kSide, kSide);
  ASSERT_TRUE(shared);
  TFramebuffer picture = TFramebuffer::Over(shared->Memory(), kSide, kSide);
  const Pixmap target = XCreatePixmap(x, DefaultRootWindow(x), kSide, kSide, 24);
  const GC gc = XCreateGC(x, target, 0, nullptr);
  const TRect top{0, 0, kSide, kSide / 2}, bottom{0, kSide / 2, kSide, kSide};
  auto paintAndPut = [&](const TRect& area, TPixel pixel) {
    shared->BeforePainting(area);
    Fill(picture, area, pixel);
    shared->Put(target, gc, area, {static_cast<short>(area.Left), static_cast<short>(area.Top)});
  };

  paintAndPut(top, 0x102030);
  XSync(x, False);  // the server has read the top's put
  paintAndPut(bottom, 0x405060);
  const unsigned long lastPut = NextRequest(x) - 1;
  // The top half again: the bottom's put, still unread, is no reason to wait.
  paintAndPut(top, 0x708090);
  EXPECT_LT(XLastKnownRequestProcessed(x), lastPut) << "painting the top half waited for the server";
  // Over the bottom half the server must have read its put first.
  shared->BeforePainting({0, kSide - 1, 1, kSide});
  EXPECT_GE(XLastKnownRequestProcessed(x), lastPut);
  paintAndPut(bottom, 0xA0B0C0);
  EXPECT_TRUE(xtest::Grab(x, target, kSide, kSide) == picture);

  shared.reset();
  XFreeGC(x, gc);
  XFreePixmap(x, target);
  XCloseDisplay(x);
}

}  // namespace
}  // namespace vcl
