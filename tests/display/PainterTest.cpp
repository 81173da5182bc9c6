// What the painter draws stays inside its clip, and inside it is what the
// same drawing gives unclipped.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/Fonts.h"
#include "platform/display/Painter.h"
#include "platform/ui/Images.h"

namespace vcl {
namespace {

constexpr TPixel kPaper = 0xFFFFFF;

TFont FontOf(const char* Name, int Height) {
  TFont font;
  font.SetName(Name);
  font.SetHeight(Height);
  return font;
}

// A 32×32 icon of every colour of its palette, a band of it see-through.
TIconImage Stripes() {
  TIconImage icon;
  for (int y = 0; y < TIconImage::Size; ++y)
    for (int x = 0; x < TIconImage::Size; ++x) icon.Set(x, y, static_cast<std::uint8_t>((x + y) % 16), x > 20 && x < 25);
  return icon;
}

TEST(Painter, DrawsOnlyInsideTheClipWhatItDrawsThereUnclipped) {
  TFontFace* strikes = FaceFor(FontOf("Tahoma", -11));  // glyphs drawn from their solid rows
  TFontFace* smooth = FaceFor(FontOf("Comic Sans MS", -20));
  ASSERT_TRUE(strikes && smooth);
  const TIconImage icon = Stripes();
  struct TCase {
    std::string what;
    std::function<void(TPainter&)> draw;
  } cases[] = {
      {"text of a strike", [&](TPainter& p) { p.TextOut(2, 2, "Wizard", strikes, clBlack); }},
      {"smoothed text", [&](TPainter& p) { p.TextOut(2, 2, "Wizard", smooth, clBlack); }},
      {"an icon", [&](TPainter& p) { p.DrawIcon(3, 1, icon); }},
      {"an icon at half its size", [&](TPainter& p) { p.DrawIcon(3, 1, icon, 2); }},
  };
  for (const TCase& c : cases) {
    TFramebuffer whole(90, 36, kPaper);
    TPainter unclipped(whole);
    c.draw(unclipped);
    // Left edges through the first column drawn, a band of rows, one column.
    for (const TRect& clip : {TRect{4, 0, 23, 36}, TRect{0, 6, 90, 11}, TRect{9, 4, 10, 20}}) {
      TFramebuffer cut(90, 36, kPaper), expected(90, 36, kPaper);
      TPainter painter(cut);
      painter.ClipTo(clip);
      c.draw(painter);
      int drawn = 0;
      for (int y = clip.Top; y < clip.Bottom; ++y)
        for (int x = clip.Left; x < clip.Right; ++x) drawn += (expected.Row(y)[x] = whole.At(x, y)) != kPaper;
      ASSERT_GT(drawn, 0) << c.what << ": nothing lies in the clip";
      EXPECT_TRUE(cut == expected) << c.what << ", clip " << clip.Left << "," << clip.Top << " " << clip.Right << ","
                                   << clip.Bottom;
    }
  }
}

}  // namespace
}  // namespace vcl
