// What the desktop says about density and colours: VX_SCALE and Xft.dpi,
// the XSETTINGS data of a settings manager, theme names, and the X11
// display following a settings manager's dark theme.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Desktop.h"
#include "platform/display/Framebuffer.h"
#include "platform/display/X11Display.h"
#include "tests/ui/UiTestSupport.h"

// Last: Xlib's macros clash with the platform's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vcl {
namespace {

// Sets (or with null unsets) an environment variable for a test's time.
class TEnvironment {
public:
  // Only the pointer to the name is kept, so the name must outlive the object; every use here
  // passes a literal. Copying is deleted so the old value is put back exactly once.
  TEnvironment(const char* Name, const char* Value) : FName(Name) {
    if (const char* old = std::getenv(Name)) FOld = old;
    Value ? setenv(Name, Value, 1) : unsetenv(Name);
  }
  // The variable is restored to its old value, or unset if it had none before.
  ~TEnvironment() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }
  TEnvironment(const TEnvironment&) = delete;
  TEnvironment& operator=(const TEnvironment&) = delete;

private:
  const char* FName;
  std::optional<std::string> FOld;
};

TEST(Scale, VxScaleTakesDecimalNumbersFromOneToFour) {
  const std::pair<const char*, double> good[] = {{"1", 1}, {"1.25", 1.25}, {"1.5", 1.5}, {"2", 2},
                                                 {"2.0", 2}, {"3", 3},       {"4", 4}};
  for (auto [text, scale] : good) EXPECT_EQ(ParseScale(text), scale) << text;
  // The rejected forms include the empty text, values outside 1 to 4, a sign, surrounding spaces,
  // a comma, exponents, nan and inf, and malformed dots.
  for (const char* text :
       {"", "0", "0.5", "-1", "+2", "4.5", "abc", "2x", "1,5", " 2", "2 ", "nan", "inf", "1e1", ".", "1..5"}) {
    try {
      ParseScale(text);
      ADD_FAILURE() << "'" << text << "' was taken";
    } catch (const EConvertError& e) {
      // The message repeats the rejected text between quotes, even when it is empty.
      EXPECT_EQ(e.Message(), "VX_SCALE must be a number from 1 to 4, such as 1, 1.25, 1.5 or 2; '" + std::string(text) +
                                 "' is not");
    }
  }
}

TEST(Scale, XftDpiIsReadFromTheServersResources) {
  // Only a line whose key is exactly Xft.dpi counts, wherever it is among the others. Trailing
  // spaces are allowed, and a value that is not a number, or is not above zero, yields no density.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 120.5  \n", 120.5},
      {"", std::nullopt},
      {"Xft.antialias: 1\n", std::nullopt},
      {"Emacs.dpi: 192\n", std::nullopt},
      {"Xft.dpi: abc\n", std::nullopt},
      {"Xft.dpi: -96\n", std::nullopt},
      {"Xft.dpi: 0\n", std::nullopt},
  };
  for (const auto& [resources, dpi] : cases) EXPECT_EQ(XftDpi(resources), dpi) << resources;

  // The pairs agree with dpi / 96 kept within 1 to 4. 0 and 72 give 1, 1000 gives 4, and 100 gives
  // 1 rather than 1.04.
  const std::pair<double, double> scales[] = {{0, 1},     {72, 1},     {96, 1},  {100, 1}, {120, 1.25},
                                              {144, 1.5}, {168, 1.75}, {192, 2}, {288, 3}, {1000, 4}};
  for (auto [dpi, scale] : scales) EXPECT_EQ(ScaleForDpi(dpi), scale) << dpi;
}

// Each inner scope restores VX_SCALE on leaving it; "bad" lasts until the end of the test.
TEST(Scale, VxScaleOverridesTheServersDensity) {
  {
    TEnvironment unset("VX_SCALE", nullptr);
    EXPECT_EQ(ScreenScale("Xft.dpi: 192\n"), 2);
    EXPECT_EQ(ScreenScale(""), 1);
  }
  {
    TEnvironment set("VX_SCALE", "1.5");
    EXPECT_EQ(ScreenScale("Xft.dpi: 192\n"), 1.5);
  }
  TEnvironment bad("VX_SCALE", "double");
  // A bad VX_SCALE throws rather than falling back on the server's density.
  EXPECT_THROW(ScreenScale("Xft.dpi: 192\n"), EConvertError);
}

// A pixel of the window goes back to the logical pixel that was drawn there.
TEST(Scale, PixelsMapBackToTheLogicalPixelDrawnThere) {
  // For each pixel, the logical coordinate found must be the one whose scaled span holds the
  // pixel. For example, at scale 2, pixel 5 gives 2, since 4 ≤ 5 < 6. Pixel -3 must give -2, since
  // -4 ≤ -3 < -2, so rounding towards zero would fail.
  for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
    for (int pixel = -40; pixel < 400; ++pixel) {
      const int logical = UnscaleCoord(pixel, scale);
      ASSERT_LE(ScaleCoord(logical, scale), pixel) << scale;
      ASSERT_GT(ScaleCoord(logical + 1, scale), pixel) << scale;
    }
}

// XSETTINGS data as a settings manager writes it, in either byte order.
class TSettingsData {
public:
  explicit TSettingsData(bool BigEndian) : FBig(BigEndian) {
    // The header starts with a byte-order byte, 1 for big-endian and 0 for little-endian, and
    // three zero bytes.
    FBytes = {static_cast<std::uint8_t>(BigEndian ? 1 : 0), 0, 0, 0};
    Card(42, 4);  // the serial
    Card(0, 4);   // the number of settings, counted as they come
  }
  TSettingsData& Integer(const std::string& Name, std::uint32_t Value) {
    Head(0, Name);
    Card(Value, 4);
    return *this;
  }
  TSettingsData& Color(const std::string& Name) {
    Head(2, Name);
    // A colour setting carries four values of two bytes each.
    for (int i = 0; i < 4; ++i) Card(0x1234, 2);
    return *this;
  }
  TSettingsData& String(const std::string& Name, const std::string& Value) {
    Head(1, Name);
    // A string setting carries its length in four bytes, then its text padded to four.
    Card(static_cast<std::uint32_t>(Value.size()), 4);
    Text(Value);
    return *this;
  }
  // This overrides the count that Bytes writes, so the data can announce more settings than it
  // holds. Count(5) after one Integer announces five.
  TSettingsData& Count(std::uint32_t N) {
    FCount = N;
    return *this;
  }
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> bytes = FBytes;
    // The count is written into header bytes 8 to 11 only now, once every setting is known. A
    // little-endian count of 2, for example, becomes 02 00 00 00.
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(FCount >> (FBig ? 24 - 8 * i : 8 * i));
    return bytes;
  }

private:
  // Each setting starts with a type byte, a zero byte, the name's length in two bytes, the padded
  // name and a four-byte serial. Integer uses type 0, String 1 and Color 2.
  void Head(std::uint8_t Type, const std::string& Name) {
    FBytes.push_back(Type);
    FBytes.push_back(0);
    Card(static_cast<std::uint32_t>(Name.size()), 2);
    Text(Name);
    Card(7, 4);  // the serial of the last change
    ++FCount;
  }
  void Card(std::uint32_t Value, int Bytes) {
    // The most significant byte goes first in big-endian order: 0x0102 in two bytes gives 01 02,
    // or 02 01 in little-endian order.
    for (int i = 0; i < Bytes; ++i)
      FBytes.push_back(static_cast<std::uint8_t>(Value >> (FBig ? 8 * (Bytes - 1 - i) : 8 * i)));
  }
  void Text(const std::string& Value) {
    // The whole buffer is padded to a multiple of four. Everything before the text is already
    // four-aligned, so this pads just the text; for example, the 13 bytes of "Net/ThemeName" take
    // 16.
    FBytes.insert(FBytes.end(), Value.begin(), Value.end());
    while (FBytes.size() % 4) FBytes.push_back(0);
  }

  bool FBig;
  std::uint32_t FCount = 0;
  std::vector<std::uint8_t> FBytes;
};

TEST(XSettings, FindsAStringSettingPastOthersInEitherByteOrder) {
  for (bool big : {false, true}) {
    const std::vector<std::uint8_t> data = TSettingsData(big)
                                               .Integer("Xft/DPI", 196608)
                                               .Color("Gtk/Color")
                                               .String("Gtk/FontName", "Sans 10")
                                               .String("Net/ThemeName", "Adwaita-dark")
                                               .Integer("Net/CursorBlink", 1)
                                               .Bytes();
    EXPECT_EQ(XSettingsString(data, "Net/ThemeName"), "Adwaita-dark") << big;
    EXPECT_EQ(XSettingsString(data, "Gtk/FontName"), "Sans 10") << big;
    EXPECT_EQ(XSettingsString(data, "Net/IconThemeName"), std::nullopt) << big;
    // Asking for Xft/DPI by the name of a string gives nothing, because that setting is an
    // integer.
    EXPECT_EQ(XSettingsString(data, "Xft/DPI"), std::nullopt) << "not a string";
  }
}

TEST(XSettings, MalformedDataHasNoSettings) {
  const std::vector<std::uint8_t> whole =
      TSettingsData(false).Integer("Xft/DPI", 1).String("Net/ThemeName", "Adwaita-dark").Bytes();
  // Whole, the data yields the theme. It is the last setting, so every shorter size below cuts
  // into its value.
  ASSERT_EQ(XSettingsString(whole, "Net/ThemeName"), "Adwaita-dark");
  // Cut anywhere, nothing is read past the end.
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_EQ(XSettingsString({whole.data(), size}, "Net/ThemeName"), std::nullopt) << size;
  // More settings announced than there are.
  const std::vector<std::uint8_t> overcounted = TSettingsData(false).Integer("Xft/DPI", 1).Count(5).Bytes();
  // One setting is present but five are announced; the search must stop at the end rather than
  // read past it.
  EXPECT_EQ(XSettingsString(overcounted, "Net/ThemeName"), std::nullopt);
  // A setting of a type without a known size ends the reading.
  std::vector<std::uint8_t> unknown = TSettingsData(false).Integer("Xft/DPI", 1).String("Net/ThemeName", "x").Bytes();
  // Byte 12 is the type byte of the first setting, just after the 12-byte header. 9 is none of the
  // types 0, 1 and 2 this builder writes.
  unknown[12] = 9;
  EXPECT_EQ(XSettingsString(unknown, "Net/ThemeName"), std::nullopt);
}

TEST(Theme, DarkThemeNamesAndTheEnvironment) {
  // The dark names end in "-dark", ":dark", "-Dark" or "Dark". "HighContrast" alone and the empty
  // name count as light.
  for (const char* dark : {"Adwaita-dark", "Adwaita:dark", "Yaru-Dark", "Breeze-Dark", "HighContrastDark"})
    EXPECT_TRUE(IsDarkThemeName(dark)) << dark;
  for (const char* light : {"Adwaita", "Yaru", "HighContrast", "Raleigh", ""})
    EXPECT_FALSE(IsDarkThemeName(light)) << light;

  // GTK_THEME stays set for the rest of the test, under the scopes that set VX_THEME.
  TEnvironment gtk("GTK_THEME", "Adwaita:dark");
  {
    TEnvironment theme("VX_THEME", nullptr);
    EXPECT_EQ(EnvironmentScheme(), csDark);
  }
  {
    TEnvironment theme("VX_THEME", "light");
    EXPECT_EQ(EnvironmentScheme(), csLight) << "VX_THEME comes first";
  }
  TEnvironment theme("VX_THEME", nullptr);
  TEnvironment noGtk("GTK_THEME", nullptr);
  // With neither variable set, the environment expresses no scheme at all, which is not the same
  // as light.
  EXPECT_EQ(EnvironmentScheme(), std::nullopt);
}

// A settings manager of the X server's screen: it owns the selection and
// keeps the settings on its window, for as long as it lives.
class TSettingsManager {
public:
  // A 1 by 1 window holds the settings in _XSETTINGS_SETTINGS and owns the _XSETTINGS_S<screen>
  // selection. XSync makes the server hold both before a display under test looks for them.
  TSettingsManager(Display* X, const std::string& ThemeName) : FX(X) {
    FWindow = XCreateSimpleWindow(X, DefaultRootWindow(X), 0, 0, 1, 1, 0, 0, 0);
    const Atom settings = XInternAtom(X, "_XSETTINGS_SETTINGS", False);
    const std::vector<std::uint8_t> data =
        TSettingsData(false).Integer("Xft/DPI", 98304).String("Net/ThemeName", ThemeName).Bytes();
    XChangeProperty(X, FWindow, settings, settings, 8, PropModeReplace, data.data(), static_cast<int>(data.size()));
    FSelection = XInternAtom(X, ("_XSETTINGS_S" + std::to_string(DefaultScreen(X))).c_str(), False);
    XSetSelectionOwner(X, FSelection, FWindow, CurrentTime);
    XSync(X, False);
  }
  ~TSettingsManager() {
    // The selection is given up, with owner 0, before the window goes, and XSync makes that take
    // effect before the next step of the test.
    XSetSelectionOwner(FX, FSelection, 0, CurrentTime);
    XDestroyWindow(FX, FWindow);
    XSync(FX, False);
  }
  // The test asserts this, so that any result it checks comes from this manager's window.
  bool Owns() const { return XGetSelectionOwner(FX, FSelection) == FWindow; }

private:
  Display* FX;
  Window FWindow = 0;
  Atom FSelection = 0;
};

class XDesktop : public testing::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // When skipped, x stays null and TearDown leaves the resources and the scheme alone.
    if (!std::getenv("DISPLAY") || !(x = XOpenDisplay(nullptr))) GTEST_SKIP() << "no X server";
    // The scheme in force before the test is put back in TearDown, since the tests change it.
    saved = ColorScheme();
  }
  void TearDown() override {
    if (x) {
      SetResources(nullptr);
      SetColorScheme(saved);
      XCloseDisplay(x);
    }
    UiTest::TearDown();
  }
  // The scheme in use once an X11 display has started.
  TColorScheme SchemeOnStart() {
    // Starting from light means a dark result can only come from the display's start.
    SetColorScheme(csLight);
    CreateX11Display();
    return ColorScheme();
  }

  // Sets the server's resources (the root window's RESOURCE_MANAGER), or
  // with null puts back those it had; none when it had none.
  void SetResources(const char* resources) {
    const Atom property = XInternAtom(x, "RESOURCE_MANAGER", False);
    // XResourceManagerString gives the resources Xlib read when the connection opened, so even
    // after SetResources has changed the property, this restores them as they were when the test
    // began.
    if (!resources) resources = XResourceManagerString(x);  // as they were when the test began
    if (resources)
      XChangeProperty(x, DefaultRootWindow(x), property, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(resources), static_cast<int>(std::strlen(resources)));
    else
      XDeleteProperty(x, DefaultRootWindow(x), property);
    XSync(x, False);
  }

  Display* x = nullptr;
  TColorScheme saved = csLight;
  // These members unset VX_THEME and GTK_THEME for every test and put them back after it, so only
  // the settings manager decides the theme.
  TEnvironment noTheme{"VX_THEME", nullptr};
  TEnvironment noGtkTheme{"GTK_THEME", nullptr};
};

TEST_F(XDesktop, FollowsTheSettingsManagersTheme) {
  {
    TSettingsManager manager(x, "Adwaita-dark");
    ASSERT_TRUE(manager.Owns());
    EXPECT_EQ(SchemeOnStart(), csDark);
    TEnvironment light("VX_THEME", "light");
    EXPECT_EQ(SchemeOnStart(), csLight) << "VX_THEME comes before the desktop";
  }
  {
    TSettingsManager manager(x, "Adwaita");
    // Starting from dark shows that a light desktop theme also sets the scheme, not only a dark
    // one.
    SetColorScheme(csDark);
    CreateX11Display();
    EXPECT_EQ(ColorScheme(), csLight);
  }
  EXPECT_EQ(SchemeOnStart(), csLight) << "without a settings manager";
}

// At 192 dpi forms are drawn at 2x: the screen holds half as many of their pixels.
TEST_F(XDesktop, TakesTheScaleOfTheServersXftDpi) {
  TEnvironment noScale("VX_SCALE", nullptr);
  // The screen size is counted in the forms' logical pixels. At 192 dpi the scale is 2, so with
  // integer halving, a screen of 1920 by 1080 gives 960 by 540.
  const TSize screen = CreateX11Display()->ScreenSize();
  SetResources("Xft.antialias:\t1\nXft.dpi:\t192\n");
  const TSize scaled = CreateX11Display()->ScreenSize();
  {
    // VX_SCALE=1 wins over the resources just set, giving back the unscaled size.
    TEnvironment scale("VX_SCALE", "1");
    EXPECT_EQ(CreateX11Display()->ScreenSize(), screen) << "VX_SCALE comes first";
  }
  EXPECT_EQ(scaled, (TSize{screen.cx / 2, screen.cy / 2}));
}

}  // namespace
}  // namespace vcl
