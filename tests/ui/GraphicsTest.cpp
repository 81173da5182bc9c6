// Colours, fonts, icons, bitmaps and pictures as data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Images.h"
#include "platform/ui/StdCtrls.h"
#include "tests/ui/UiTestSupport.h"

using namespace vcl;

namespace {

// Each int is cut to a byte, so character literals and values up to 0xFF can be mixed in one list.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
  return bytes;
}

// An icon with a diagonal of each colour and a transparent corner.
TIconImage SampleIcon() {
  // Colour index (x + y) % 16 gives diagonals, and the 4×4 corner at the origin is transparent.
  // Palette entry 3 is replaced, so a colour other than the default has to survive a round trip.
  TIconImage image;
  for (int y = 0; y < TIconImage::Size; ++y)
    for (int x = 0; x < TIconImage::Size; ++x) image.Set(x, y, static_cast<std::uint8_t>((x + y) % 16), x < 4 && y < 4);
  image.Palette[3] = 0x123456;
  return image;
}

// A colour with a name is written by that name, and one without is written as "$" and eight hex
// digits, including 0x80000019 in the system range. Each case is checked in both directions.
TEST(Colors, AreStoredByNameWhenTheyHaveOne) {
  struct Case {
    TColor color;
    const char* text;
  } cases[] = {
      {clBtnFace, "clBtnFace"}, {clBlack, "clBlack"},      {clMaroon, "clMaroon"},
      {clNone, "clNone"},       {0x00FF8000, "$00FF8000"}, {static_cast<TColor>(0x80000019), "$80000019"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ColorToString(c.color), c.text);
    EXPECT_EQ(StringToColor(c.text), c.color);
  }
  // Name lookup ignores case, and a decimal string is read as a number.
  EXPECT_EQ(StringToColor("clltgray"), clSilver) << "an alias is read, the usual name written";
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_THROW(StringToColor("clPink"), EConvertError);
}

TEST(Colors, SystemColoursResolveThroughTheClassicScheme) {
  // System colours map to fixed RGB values, while a plain colour such as clTeal comes back
  // unchanged.
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clWindowText), 0x000000);
  EXPECT_EQ(ColorToRGB(clHighlight), 0x800000);
  EXPECT_EQ(ColorToRGB(clTeal), clTeal) << "a colour of its own stays";
}

TEST(Fonts, SizeAndHeightAreOneValue) {
  TFont font;
  // Height is −Size×96/72, rounded. Size 8 gives −10.67, so −11; size 10 gives −13.33, so −13.
  // Going the other way, height −16 gives 16×72/96 = 12. Assign accepts only a font and raises
  // EConvertError for a bitmap.
  EXPECT_EQ(font.Size(), 8) << "-11 pixels at 96 dots per inch";
  font.SetSize(10);
  EXPECT_EQ(font.Height(), -13);
  font.SetHeight(-16);
  EXPECT_EQ(font.Size(), 12);

  TFont other;
  other.SetName("Tahoma");
  other.SetStyle({fsBold});
  font.Assign(&other);
  EXPECT_TRUE(font.SameAs(other));
  TBitmap bitmap;
  EXPECT_THROW(font.Assign(&bitmap), EConvertError);
}

class ParentValues : public vcl::testing::UiTest {};

// Changing the label's own style clears ParentFont, so it keeps −11 while the edit follows the
// form to −20. SetParentFont(true) takes the parent's font again and drops the bold. Labels follow
// ParentColor by default but edit boxes do not, and setting a colour clears ParentColor.
TEST_F(ParentValues, ControlsTakeTheirParentsFontAndColourUntilGivenTheirOwn) {
  auto* form = new TForm(nullptr);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* label = new TLabel(form);
  label->SetParent(panel);
  auto* edit = new TEdit(form);
  edit->SetParent(panel);

  form->Font()->SetName("Tahoma");
  EXPECT_EQ(label->Font()->Name(), "Tahoma") << "through the panel";
  EXPECT_TRUE(label->ParentFont());
  label->Font()->SetStyle({fsBold});
  EXPECT_FALSE(label->ParentFont());
  form->Font()->SetHeight(-20);
  EXPECT_EQ(label->Font()->Height(), -11) << "a font of its own no longer follows";
  EXPECT_EQ(edit->Font()->Height(), -20);
  label->SetParentFont(true);
  EXPECT_EQ(label->Font()->Height(), -20);
  EXPECT_TRUE(label->Font()->Style().Empty());

  panel->SetColor(clTeal);
  EXPECT_EQ(label->Color(), clTeal) << "labels take their parent's colour";
  EXPECT_EQ(edit->Color(), clWindow) << "edit boxes have their own";
  label->SetColor(clRed);
  EXPECT_FALSE(label->ParentColor());
  panel->SetColor(clBlue);
  EXPECT_EQ(label->Color(), clRed);
  delete form;
}

// Greedy breaks at spaces, each word measured once: a pixel a character,
// lines of ten.
TEST(WrapTextLines, PutsAsManyWordsOnALineAsFit) {
  struct TCase {
    std::string_view text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three four", {"one two", "three four"}},  // "three four" is exactly ten
      {"ninechars x", {"ninechars", "x"}},
      {"a  b", {"a  b"}},                           // spaces inside a line stay as they are
      {" lead", {"lead"}},                          // a line starts at its first word
      {"abcdefghijklmno xy", {"abcdefghijklmno", "xy"}},  // a word wider than a line stands alone
      {"first\r\nsecond", {"first", "second"}},
      {"", {""}},
  };
  // The measure returns the run's length, so the width of 10 means ten characters. For example,
  // "one two" is 7 wide and adding " three" would make 13, so the line breaks there. An empty text
  // still gives one empty line, and "\r\n" always ends a line.
  for (const TCase& c : cases)
    EXPECT_EQ(WrapTextLines(c.text, 10, [](std::string_view run) { return static_cast<int>(run.size()); }), c.lines)
        << c.text;
}

TEST(Icons, EncodeAs32x32In16ColoursAndDecodeToTheSamePixels) {
  TIconImage image = SampleIcon();
  std::vector<std::uint8_t> ico = EncodeIcon(image);
  // The directory is a 6-byte header plus one 16-byte entry. Bytes 0–9 are reserved 0, type 1,
  // count 1, width 32, height 32 and 16 colours. At offset 22 the bitmap header begins with its
  // size 40, width 32 and height 64.
  ASSERT_EQ(ico.size(), 766u) << "directory 22 bytes, header 40, palette 64, image 512, mask 128";
  EXPECT_EQ(std::vector<std::uint8_t>(ico.begin(), ico.begin() + 10), Bytes({0, 0, 1, 0, 1, 0, 32, 32, 16, 0}));
  EXPECT_EQ(std::vector<std::uint8_t>(ico.begin() + 22, ico.begin() + 34),
            Bytes({40, 0, 0, 0, 32, 0, 0, 0, 64, 0, 0, 0}))
      << "the image is twice as high as the icon: picture and mask";
  EXPECT_EQ(DecodeIcon(ico), image);

  TIcon icon;
  icon.SetImage(image);
  EXPECT_EQ(icon.SaveData(), ico);
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(icon.Image().Color(1, 2), 0x123456);
  EXPECT_TRUE(icon.Image().IsTransparent(3, 3));
  EXPECT_FALSE(icon.Image().IsTransparent(4, 3));
}

TEST(Icons, RejectWhatIsNotA32x32ImageIn16Colours) {
  const std::vector<std::uint8_t> ico = EncodeIcon(SampleIcon());
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  } cases[] = {
      {"not an icon file", [](auto& b) { b[2] = 2; }},
      {"only a 24-pixel image", [](auto& b) { b[6] = b[7] = 24; }},
      {"a 256-colour image", [](auto& b) { b[22 + 14] = 8; }},
      {"a cut-off file", [](auto& b) { b.resize(500); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bad = ico;
    c.damage(bad);
    EXPECT_THROW(DecodeIcon(bad), EInvalidGraphic);
    TIcon icon;
    EXPECT_THROW(icon.LoadData(bad), EInvalidGraphic);
    EXPECT_TRUE(icon.Empty()) << "a failed load changes nothing";
  }
}

TEST(Bitmaps, DecodePalettedAndTrueColourImages) {
  // A 2×2 image of 1 bit a pixel, rows bottom-up, each padded to 4 bytes.
  std::vector<std::uint8_t> bmp =
      Bytes({'B',  'M', 70, 0, 0,    0, 0, 0, 0, 0, 62, 0, 0,    0, 40, 0, 0, 0,    2, 0, 0,
             0,    2,   0,  0, 0,    1, 0, 1, 0, 0, 0,  0, 0,    8, 0,  0, 0, 0,    0, 0, 0,
             0,    0,   0,  0, 2,    0, 0, 0, 0, 0, 0,  0, 0xFF, 0, 0,  0, 0, 0xFF, 0, 0,  // blue, green
             0x40, 0,   0,  0, 0x80, 0, 0, 0});
  TPixelImage image = DecodeBitmap(bmp);
  EXPECT_EQ(image, (TPixelImage{2, 2, {0x00FF00, 0xFF0000, 0xFF0000, 0x00FF00}}));

  TPixelImage colours{3, 1, {clRed, clLime, 0x123456}};
  EXPECT_EQ(DecodeBitmap(EncodeBitmap(colours)), colours);
  // Offset 28 is the bits-per-pixel field; 16 is not accepted.
  bmp[28] = 16;
  EXPECT_THROW(DecodeBitmap(bmp), EInvalidGraphic) << "16 bits a pixel";
}

// Picture data starts with the class name behind a one-byte length, e.g. 5 'TIcon'. The icon's
// bytes follow unchanged, while a bitmap's bytes get a 4-byte little-endian length first. The low
// byte holding the whole length works only because a 1×1 bitmap is under 256 bytes. An unknown or
// cut-off class name raises EInvalidGraphic, and empty data leaves no graphic.
TEST(Pictures, StoreTheGraphicClassBeforeItsData) {
  TPicture picture;
  picture.Icon()->SetImage(SampleIcon());
  std::vector<std::uint8_t> data = picture.SaveData();
  std::vector<std::uint8_t> ico = EncodeIcon(SampleIcon());
  ASSERT_EQ(data.size(), 6 + ico.size());
  EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + 6), Bytes({5, 'T', 'I', 'c', 'o', 'n'}));

  TPicture copy;
  copy.LoadData(data);
  ASSERT_TRUE(Is<TIcon>(copy.Graphic()));
  EXPECT_EQ(copy.Icon()->Image(), SampleIcon());

  // After this the saved data begins with TBitmap, so the picture now holds a bitmap instead of
  // the icon.
  picture.Bitmap()->SetImage({1, 1, {clWhite}});
  data = picture.SaveData();
  std::vector<std::uint8_t> bmp = picture.Bitmap()->FileBytes();
  EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.begin() + 12),
            Bytes({7, 'T', 'B', 'i', 't', 'm', 'a', 'p', static_cast<int>(bmp.size()), 0, 0, 0}))
      << "a bitmap's data starts with its length";
  copy.LoadData(data);
  EXPECT_EQ(copy.Bitmap()->Image(), (TPixelImage{1, 1, {clWhite}}));

  EXPECT_THROW(copy.LoadData(Bytes({4, 'T', 'F', 'o', 'o', 1})), EInvalidGraphic);
  EXPECT_THROW(copy.LoadData(Bytes({9, 'T', 'I'})), EInvalidGraphic);
  copy.LoadData({});
  EXPECT_EQ(copy.Graphic(), nullptr);
}

}  // namespace
