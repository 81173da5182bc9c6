// Painting at the scale of a high-density screen: exact at whole factors,
// without gaps or overlaps at fractional ones, text drawn with the larger
// font where the logical layout puts it.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/display/Looks.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "tests/ui/UiTestSupport.h"

namespace vcl {
namespace {

TFramebuffer Upscaled(const TFramebuffer& Picture, int Factor) {
  TFramebuffer big(Picture.Width() * Factor, Picture.Height() * Factor);
  for (int y = 0; y < big.Height(); ++y)
    for (int x = 0; x < big.Width(); ++x) big.Row(y)[x] = Picture.At(x / Factor, y / Factor);
  return big;
}

TFramebuffer Painted(int Width, int Height, double Scale, void (*Draw)(TPainter&)) {
  TFramebuffer picture(ScaleCoord(Width, Scale), ScaleCoord(Height, Scale));
  picture.SetScale(Scale);
  TPainter painter(picture);
  Draw(painter);
  return picture;
}

// Every primitive but text, moved and clipped as looks do.
void DrawPrimitives(TPainter& p) {
  p.FillRect({0, 0, 64, 48}, clBtnFace);
  TRect button{2, 2, 30, 20};
  RaisedEdge(p, button);
  p.FocusRect({5, 5, 27, 17});
  TRect well{34, 2, 62, 20};
  SunkenEdge(p, well);
  p.FillRect(well, clWindow);
  GlyphButton(p, {2, 24, 18, 40}, kDotGlyph);
  PaintRadioCircle(p, 20, 24, true, true);
  TIconImage icon;
  for (int i = 0; i < TIconImage::Size; ++i) {
    icon.Set(i, i, 12);
    icon.Set(i, 0, 9, true);
  }
  TPixelImage image{3, 2, {clRed, clLime, clBlue, clYellow, clAqua, clFuchsia}};
  TPainter::TSaved saved(p);
  p.Translate(34, 24);
  p.ClipTo({0, 0, 28, 22});
  p.DrawIcon(-4, -6, icon);
  p.DrawImage(Bounds(1, 1, 3, 2), image);
  p.Pattern(8, 12, kDotGlyph, '#', clMaroon);
  p.Frame({20, 10, 40, 30}, clNavy);  // crosses the clip
}

TEST(ScaledPaint, WholeFactorsPaintTheUpscaledPicture) {
  const TFramebuffer once = Painted(64, 48, 1, DrawPrimitives);
  for (int factor : {2, 3}) EXPECT_TRUE(Painted(64, 48, factor, DrawPrimitives) == Upscaled(once, factor)) << factor;
}

class ScaledForm : public testing::UiTest {};

TEST_F(ScaledForm, ControlsWithoutTextAreTheUpscaledPicture) {
  std::unique_ptr<TForm> form(new TForm(nullptr));
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 120, 80);
  form->SetColor(clBtnFace);
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetBounds(4, 4, 70, 50);
  panel->SetBevelInner(TBevelCut::bvLowered);
  panel->SetBorderWidth(2);
  auto* bar = new TProgressBar(panel);
  bar->SetParent(panel);
  bar->SetBounds(6, 30, 50, 12);
  bar->SetPosition(40);
  auto* bevel = new TBevel(form.get());
  bevel->SetParent(form.get());
  bevel->SetBounds(80, 4, 30, 60);
  EXPECT_TRUE(RenderForm(*form, 2) == Upscaled(RenderForm(*form), 2));
}

// A tiling of a rectangle, some parts reached through moved origins.
void DrawTiles(TPainter& p) {
  int x = 0, color = 0;
  for (int width : {1, 2, 3, 1, 4, 1, 1, 5, 2, 3, 1, 7}) {
    int y = 0;
    for (int height : {1, 3, 2, 1, 1, 5, 2}) {
      TPainter::TSaved saved(p);
      if (color % 3 == 0) p.Translate(x, y);
      const TPoint at = color % 3 == 0 ? TPoint{0, 0} : TPoint{x, y};
      p.FillRect(Bounds(at.X, at.Y, width, height), 0x010101 * ++color);
      y += height;
    }
    x += width;
  }
}

TEST(ScaledPaint, FractionalFactorsTileWithoutGapsOrOverlaps) {
  for (double scale : {1.25, 1.5, 1.75, 2.5}) {
    SCOPED_TRACE(scale);
    const TFramebuffer tiles = Painted(31, 15, scale, DrawTiles);
    std::map<TPixel, int> painted;
    for (TPixel pixel : tiles.Pixels()) ++painted[pixel];
    EXPECT_FALSE(painted.contains(0)) << "a gap";
    // Each tile has exactly the pixels between its scaled edges: no other tile took any.
    int x = 0, color = 0;
    for (int width : {1, 2, 3, 1, 4, 1, 1, 5, 2, 3, 1, 7}) {
      int y = 0;
      for (int height : {1, 3, 2, 1, 1, 5, 2}) {
        const TRect r = ScaleRect(Bounds(x, y, width, height), scale);
        EXPECT_EQ(painted[PixelOf(0x010101 * ++color)], r.Width() * r.Height()) << x << "," << y;
        y += height;
      }
      x += width;
    }
  }
}

// Rows and columns that hold ink (pixels other than the background).
TRect InkBounds(const TFramebuffer& Picture, TPixel Background) {
  TRect ink{Picture.Width(), Picture.Height(), 0, 0};
  for (int y = 0; y < Picture.Height(); ++y)
    for (int x = 0; x < Picture.Width(); ++x)
      if (Picture.At(x, y) != Background)
        ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
  return ink;
}

int gPenEnd = 0;
void DrawUnderlinedText(TPainter& p) {
  p.FillRect({0, 0, 120, 20}, clWhite);
  gPenEnd = p.TextOut(4, 3, "Wizard Next", SystemFace(), clBlack, true);
}

TEST(ScaledPaint, TextIsDrawnWithTheLargerFontWhereTheLayoutPutsIt) {
  const TFramebuffer once = Painted(120, 20, 1, DrawUnderlinedText);
  const int end = gPenEnd;
  const TFramebuffer twice = Painted(120, 20, 2, DrawUnderlinedText);
  EXPECT_EQ(gPenEnd, end) << "the pen ends where the logical layout says";
  // Not the small glyphs doubled: the larger font's curves cross pixel pairs.
  bool finer = false;
  for (int y = 0; y < twice.Height() && !finer; y += 2)
    for (int x = 0; x < twice.Width() && !finer; x += 2)
      finer = twice.At(x, y) != twice.At(x + 1, y) || twice.At(x, y) != twice.At(x, y + 1);
  EXPECT_TRUE(finer);
  // As large as the small text doubled, give or take a pixel of the outlines.
  const TRect small = InkBounds(once, PixelOf(clWhite)), large = InkBounds(twice, PixelOf(clWhite));
  EXPECT_NEAR(large.Left, 2 * small.Left, 2);
  EXPECT_NEAR(large.Right, 2 * small.Right, 3);
  EXPECT_NEAR(large.Top, 2 * small.Top, 2);
  EXPECT_EQ(large.Bottom, 2 * small.Bottom) << "the underline, two pixels thick";
}

}  // namespace
}  // namespace vcl
