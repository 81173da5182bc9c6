// The dark scheme: system colours turn dark, and text of a dark colour of its
// own is lightened to read on them, while the light scheme leaves it alone.
#include <gtest/gtest.h>

#include "platform/ui/Graphics.h"

using namespace vcl;

namespace {

class Theme : public ::testing::Test {
protected:
  void SetUp() override { saved = ColorScheme(); }
  void TearDown() override { SetColorScheme(saved); }
  TColorScheme saved = csLight;
};

int Luma(TColor rgb) { return (30 * (rgb & 0xFF) + 59 * ((rgb >> 8) & 0xFF) + 11 * ((rgb >> 16) & 0xFF)) / 100; }

TEST_F(Theme, DarkFacesCarryLightText) {
  SetColorScheme(csLight);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
  EXPECT_EQ(TextColorToRGB(clBlack), clBlack);
  EXPECT_EQ(TextColorToRGB(clBlue), clBlue);
  SetColorScheme(csDark);
  for (TColor face : {clBtnFace, clWindow, clMenu}) EXPECT_LT(Luma(ColorToRGB(face)), 64) << face;
  for (TColor text : {clBtnText, clWindowText, clMenuText}) EXPECT_GT(Luma(ColorToRGB(text)), 192) << text;
  // Bevels keep their order: highlight above face above shadow.
  EXPECT_GT(Luma(ColorToRGB(clBtnHighlight)), Luma(ColorToRGB(clBtnFace)));
  EXPECT_LT(Luma(ColorToRGB(clBtnShadow)), Luma(ColorToRGB(clBtnFace)));
}

TEST_F(Theme, DarkSchemeLightensDarkTextKeepingItsHue) {
  SetColorScheme(csDark);
  EXPECT_EQ(TextColorToRGB(clBlack), clWhite);
  TColor blue = TextColorToRGB(clBlue);  // 0x00BBGGRR
  EXPECT_GT(Luma(blue), 128);
  EXPECT_EQ((blue >> 16) & 0xFF, 0xFF) << "still mostly blue";
  EXPECT_LT(blue & 0xFF, 0xFF);
  // Light colours and system colours are drawn as they are.
  EXPECT_EQ(TextColorToRGB(clYellow), clYellow);
  EXPECT_EQ(TextColorToRGB(clWindowText), ColorToRGB(clWindowText));
}

}  // namespace
