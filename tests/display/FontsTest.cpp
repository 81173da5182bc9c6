/*
 * Checks how fonts are found and measured. Tahoma at height -11 must use its bitmap strikes, with
 * fixed metrics, widths and no grey pixels, while other faces and sizes are drawn anti-aliased. It
 * also checks the error for an unreadable font file, how DecodeUtf8 handles valid and broken byte
 * sequences, and that an auto-sized label measures its caption through the same fonts.
 */
#include <gtest/gtest.h>

#include "platform/display/Fonts.h"
#include "platform/ui/StdCtrls.h"

namespace vcl {
namespace {

TFont Tahoma(TFontStyles Style = {}) {
  TFont font;
  font.SetName("Tahoma");
  // A negative height, -11, is the size the test names call eleven pixels.
  font.SetHeight(-11);
  font.SetStyle(Style);
  return font;
}

TEST(Fonts, TahomaAtElevenPixelsHasTheClassicLineMetrics) {
  TFontFace* face = FaceFor(Tahoma());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->Ascent(), 11);
  EXPECT_EQ(face->LineHeight(), 13);
}

// The strikes give the crisp classic glyphs and their narrower advances; the
// outlines of the same font would give "Inroducing" 59 pixels.
TEST(Fonts, TahomaAtElevenPixelsIsDrawnWithItsBitmapStrikes) {
  TFontFace* face = FaceFor(Tahoma());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->TextWidth("Inroducing"), 51);
  // In a strike every coverage byte is fully on or off, 0 or 255.
  for (std::uint8_t c : face->Glyph('g').Coverage) ASSERT_TRUE(c == 0 || c == 255) << "no grey in a strike";
  // Bold "Back" measures 26 by 13, where 13 is the face's line height.
  EXPECT_EQ(MeasureText(Tahoma({fsBold}), "Back"), (TSize{26, 13}));
}

TEST(Fonts, OtherFacesAndSizesAreDrawnAntialiased) {
  TFont font;
  font.SetName("Comic Sans MS");
  font.SetHeight(-20);
  TFontFace* face = FaceFor(font);
  ASSERT_NE(face, nullptr);
  // A different name and size yields a different face object from the Tahoma one.
  EXPECT_NE(face, FaceFor(Tahoma()));
  EXPECT_GT(face->LineHeight(), 20);
  const TGlyph& o = face->Glyph('o');
  bool grey = false;
  // Grey means coverage strictly between 0 and 255, so at least one partly covered pixel is
  // required.
  for (std::uint8_t c : o.Coverage) grey = grey || (c > 0 && c < 255);
  EXPECT_TRUE(grey) << "an anti-aliased glyph has partly covered pixels";
}

TEST(Fonts, AnUnreadableFontFileRaisesWithItsName) {
  try {
    TFontFace::Load("/nonexistent/font.ttf", 11, true);
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    // The whole message is compared, so it must carry the exact path passed in.
    EXPECT_EQ(e.Message(), "Cannot read the font /nonexistent/font.ttf");
  }
}

TEST(Fonts, DecodesUtf8AndKeepsStrayBytesAsThemselves) {
  struct Case {
    std::string text;
    std::vector<char32_t> codes;
  };
  // Broken sequences decode byte by byte: in "\xE9t\xE9", 't' is not a continuation byte, so 0xE9
  // comes back alone as code point 0xE9; the cut-short "\xE2\x80" gives 0xE2 and then 0x80.
  const Case cases[] = {
      {"Ab", {'A', 'b'}},
      {"\xC3\xA9", {0xE9}},                 // é
      {"\xE2\x80\xA2", {0x2022}},           // •
      {"\xF0\x9F\x99\x82", {0x1F642}},      // four bytes
      {"\xE9t\xE9", {0xE9, 't', 0xE9}},     // Latin-1 bytes
      {"\xE2\x80", {0xE2, 0x80}},           // cut short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<char32_t> codes;
    // DecodeUtf8 advances pos past what it read, so the loop depends on each call moving at least
    // one byte.
    for (std::size_t pos = 0; pos < c.text.size();) codes.push_back(DecodeUtf8(c.text, pos));
    EXPECT_EQ(codes, c.codes);
  }
}

TEST(Fonts, AutoSizedLabelsMeasureThroughTheFonts) {
  std::unique_ptr<TLabel> label(new TLabel(nullptr));
  label->Font()->SetName("Tahoma");
  label->SetCaption("&Back");
  // Unlike the bold "Back" at 26, this plain caption's "&" is dropped before measuring, giving 22
  // by 13.
  EXPECT_EQ(label->Width(), 22) << "the accelerator mark takes no room";
  EXPECT_EQ(label->Height(), 13);
}

}  // namespace
}  // namespace vcl
