/*
 * Names the colours and character sets a form description may use, turns colours to and from text,
 * and resolves system colours through a light or a dark scheme chosen from the environment at
 * start-up and changeable later. TFont, TPen and TBrush keep their drawing properties as plain
 * fields, and their setters call OnChange only when a value actually differs. Text is measured
 * through one hook that a display installs. WrapTextLines breaks text into lines with a
 * caller-supplied measure.
 */
#include "platform/ui/Graphics.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/Reflection.h"
#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

// This one table serves both reading and writing colour names, and it is also the name map
// published for the Color properties of TFont, TPen and TBrush.
constexpr TIdentMapEntry kColors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    // Accepted when read; the names above are the ones written.
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

// The classic desktop scheme, by system colour index, as 0x00BBGGRR.
constexpr std::array<TColor, 25> kClassicScheme = {
    0xC0C0C0,  // scroll bar
    0x808000,  // desktop
    0x800000,  // active caption
    0x808080,  // inactive caption
    0xC0C0C0,  // menu
    0xFFFFFF,  // window
    0x000000,  // window frame
    0x000000,  // menu text
    0x000000,  // window text
    0xFFFFFF,  // caption text
    0xC0C0C0,  // active border
    0xC0C0C0,  // inactive border
    0x808080,  // application workspace
    0x800000,  // highlight
    0xFFFFFF,  // highlight text
    0xC0C0C0,  // button face
    0x808080,  // button shadow
    0x808080,  // grey text
    0x000000,  // button text
    0xC0C0C0,  // inactive caption text
    0xFFFFFF,  // button highlight
    0x000000,  // 3D dark shadow
    0xC0C0C0,  // 3D light
    0x000000,  // tooltip text
    0xE1FFFF,  // tooltip background
};

// The dark scheme: light text on dark faces, bevels lit from the same side.
constexpr std::array<TColor, 25> kDarkScheme = {
    0x3C3C3C,  // scroll bar
    0x3A2818,  // desktop
    0x8A5A2A,  // active caption
    0x505050,  // inactive caption
    0x2D2D2D,  // menu
    0x1E1E1E,  // window
    0x707070,  // window frame
    0xE8E8E8,  // menu text
    0xE8E8E8,  // window text
    0xFFFFFF,  // caption text
    0x3C3C3C,  // active border
    0x3C3C3C,  // inactive border
    0x252525,  // application workspace
    0x8A5A2A,  // highlight
    0xFFFFFF,  // highlight text
    0x2D2D2D,  // button face
    0x161616,  // button shadow
    0x8C8C8C,  // grey text
    0xE8E8E8,  // button text
    0xB0B0B0,  // inactive caption text
    0x5A5A5A,  // button highlight
    0x080808,  // 3D dark shadow
    0x444444,  // 3D light
    0xE8E8E8,  // tooltip text
    0x303D45,  // tooltip background
};

// Only the exact value "dark" selects the dark scheme; an unset variable, or any other spelling
// such as "Dark", gives the light one.
TColorScheme SchemeFromEnvironment() {
  const char* theme = std::getenv("VX_THEME");
  return theme && std::string_view(theme) == "dark" ? csDark : csLight;
}

// This is a dynamically initialised global, so the variable is read once at start-up. Until that
// initialisation runs, it holds zero, which is csLight.
TColorScheme gScheme = SchemeFromEnvironment();

// These are the character set values that are read and written by name; any other Charset value
// has no name here.
constexpr TIdentMapEntry kCharsets[] = {
    {0, "ANSI_CHARSET"},          {1, "DEFAULT_CHARSET"},      {2, "SYMBOL_CHARSET"},    {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},    {129, "HANGEUL_CHARSET"},    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"}, {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},      {178, "ARABIC_CHARSET"},     {186, "BALTIC_CHARSET"},  {204, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},        {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"},
};

// The names follow the order of TFontStyle's enumerators, so the two lists must change together.
const TEnumNames& FontStyleNames() {
  static const TEnumNames names = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
  return names;
}

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
  // The product is taken in 64 bits so a * b cannot overflow int. For example, with a = -11, b =
  // 72 and c = 96, (-792 - 48) / 96 truncates to -8.
  long long product = static_cast<long long>(a) * b;
  long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// A function-local static is built on first use, so it exists even when called from another static
// initialiser; it stays empty until SetTextExtentFunction.
TTextExtentFunction& TextExtentFunction() {
  static TTextExtentFunction function;
  return function;
}

}  // namespace

TIdentMap ColorIdents() { return kColors; }
TIdentMap CharsetIdents() { return kCharsets; }

bool ColorToIdent(TColor Color, std::string& Ident) { return IntToIdent(Color, Ident, kColors); }
bool IdentToColor(std::string_view Ident, TColor& Color) { return IdentToInt(Ident, Color, kColors); }

// Names come first, so every system colour prints by name. An unnamed value prints its raw bits,
// e.g. 0x123456 gives "$00123456" and clSystemColor | 30 gives "$8000001E".
std::string ColorToString(TColor Color) {
  std::string ident;
  if (ColorToIdent(Color, ident)) return ident;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "$%08X", static_cast<unsigned>(Color));
  return buffer;
}

// An unknown name falls through to StrToInt, so the "$00123456" that ColorToString writes reads
// back as the same value.
TColor StringToColor(std::string_view S) {
  TColor color = 0;
  if (IdentToColor(S, color)) return color;
  return StrToInt(S);
}

TColor ColorToRGB(TColor Color) {
  // Own colours pass through unchanged, and so do clNone and clDefault, since their top bit is
  // clear.
  if (Color >= 0) return Color;
  // The low byte indexes the scheme; e.g. clBtnFace is index 15, which gives 0xC0C0C0 in the
  // classic scheme and 0x2D2D2D in the dark one. An index of 25 or more gives black.
  unsigned index = static_cast<unsigned>(Color) & 0xFF;
  const auto& scheme = gScheme == csDark ? kDarkScheme : kClassicScheme;
  return index < scheme.size() ? scheme[index] : clBlack;
}

TColorScheme ColorScheme() { return gScheme; }
void SetColorScheme(TColorScheme Scheme) { gScheme = Scheme; }

TColor TextColorToRGB(TColor Color) {
  TColor rgb = ColorToRGB(Color);
  // System colours are left alone because the dark scheme already pairs them. Under the light
  // scheme every colour is left alone.
  if (gScheme != csDark || Color < 0) return rgb;
  const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
  // The luma uses integer weights out of 100. For navy 0x800000: r = g = 0 and b = 128, so luma =
  // 1408 / 100 = 14.
  const int luma = (30 * r + 59 * g + 11 * b) / 100;
  if (luma >= 128) return rgb;
  // As much lighter as it was dark: black turns white, navy a light blue.
  const int lift = 255 - 2 * luma;
  // Continuing with navy: lift = 255 - 28 = 227, so r and g become 227 and b is capped at 255,
  // giving 0xFFE3E3. Black has luma 0 and turns to 0xFFFFFF.
  auto up = [lift](int c) { return std::min(c + lift, 255); };
  return up(r) | (up(g) << 8) | (up(b) << 16);
}

// ---- TFont -----------------------------------------------------------------

VCL_PUBLISHED(TFont) {
  // Charset and Color go through name maps, so a stored form shows a name wherever one exists and
  // a number otherwise.
  PublishIdentInt(p, "Charset", &TFont::Charset, &TFont::SetCharset, kCharsets);
  PublishIdentInt(p, "Color", &TFont::Color, &TFont::SetColor, kColors);
  p.Integer("Height", &TFont::Height, &TFont::SetHeight);
  p.String("Name", &TFont::Name, &TFont::SetName);
  // The height is what is stored; the size follows from it.
  p.Integer("Size", &TFont::Size, &TFont::SetSize).Stored([](const TObject&) { return false; });
  p.Set("Style", &TFont::Style, &TFont::SetStyle, FontStyleNames());
}

// This setter, like the others below, returns early on an equal value, so setting a property to
// what it already holds raises no OnChange.
void TFont::SetName(const std::string& Value) {
  if (FName == Value) return;
  FName = Value;
  Changed();
}

void TFont::SetHeight(int Value) {
  if (FHeight == Value) return;
  FHeight = Value;
  Changed();
}

// Size is derived from the height. With the default height -11 at 96 pixels per inch, MulDiv gives
// -8, so Size is 8. SetPixelsPerInch keeps the height, so changing it changes Size without raising
// OnChange.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// For example, SetSize(8) at 96 pixels per inch gives MulDiv(8, 96, 72) = 11, so the height
// becomes -11, the default's round trip.
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (FCharset == Value) return;
  FCharset = Value;
  Changed();
}

// An equal font returns early without notifying. Otherwise the fields are copied directly, so one
// Changed follows instead of one per setter. PixelsPerInch and OnChange stay the target's own.
void TFont::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TFont*>(Source);
  if (!source) return TPersistent::Assign(Source);
  if (SameAs(*source)) return;
  FName = source->FName;
  FHeight = source->FHeight;
  FColor = source->FColor;
  FStyle = source->FStyle;
  FCharset = source->FCharset;
  Changed();
}

// PixelsPerInch and OnChange take no part in the comparison.
bool TFont::SameAs(const TFont& Other) const {
  return FName == Other.FName && FHeight == Other.FHeight && FColor == Other.FColor && FStyle == Other.FStyle &&
         FCharset == Other.FCharset;
}

// The font itself is passed as the sender; with no handler set, a change goes unheard.
void TFont::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- TPen and TBrush ---------------------------------------------------------

namespace {

const TEnumNames& PenStyleNames() {
  // The names follow TPenStyle's enumerator order.
  static const TEnumNames names = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"};
  return names;
}
const TEnumNames& BrushStyleNames() {
  static const TEnumNames names = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                   "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
  return names;
}

}  // namespace

VCL_PUBLISHED(TPen) {
  // The three defaults match the field initialisers in the header: black, psSolid and width 1.
  PublishIdentInt(p, "Color", &TPen::Color, &TPen::SetColor, kColors).Default(IdentIntToValue(clBlack, kColors));
  p.Enum("Style", &TPen::Style, &TPen::SetStyle, PenStyleNames()).Default(psSolid);
  p.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int Value) {
  // A negative width is clamped to 0, e.g. SetWidth(-3) stores 0. If the width is already 0, no
  // OnChange is raised.
  Value = std::max(Value, 0);
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

// Unlike TFont::Assign, this always notifies, even when the source pen is equal.
void TPen::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TPen*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FColor = source->FColor;
  FWidth = source->FWidth;
  FStyle = source->FStyle;
  Changed();
}

void TPen::Changed() {
  if (FOnChange) FOnChange(this);
}

VCL_PUBLISHED(TBrush) {
  // The default colour matches the field initialiser, clWhite.
  PublishIdentInt(p, "Color", &TBrush::Color, &TBrush::SetColor, kColors).Default(IdentIntToValue(clWhite, kColors));
  p.Enum("Style", &TBrush::Style, &TBrush::SetStyle, BrushStyleNames()).Default(bsSolid);
}

void TBrush::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Changed();
}

// Like TPen::Assign, this notifies even when nothing differs.
void TBrush::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TBrush*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FColor = source->FColor;
  FStyle = source->FStyle;
  Changed();
}

void TBrush::Changed() {
  if (FOnChange) FOnChange(this);
}

// ---- text measurement ------------------------------------------------------

void SetTextExtentFunction(TTextExtentFunction Function) { TextExtentFunction() = std::move(Function); }

// Until a display installs a function this returns nullopt; once one is installed, every call
// returns its size.
std::optional<TSize> TextExtent(const TFont& Font, std::string_view Text) {
  if (!TextExtentFunction()) return std::nullopt;
  return TextExtentFunction()(Font, Text);
}

std::vector<std::string> WrapTextLines(std::string_view Text, int Width,
                                       const std::function<int(std::string_view)>& Measure) {
  std::vector<std::string> lines;
  // The space is measured once and added between words, which relies on Measure adding up.
  const int spaceWidth = Measure(" ");
  std::size_t start = 0;
  // Using <= keeps a final empty paragraph: "" gives one empty line, and "a\n" gives "a" then "".
  while (start <= Text.size()) {
    std::size_t end = Text.find('\n', start);
    std::string_view paragraph = Text.substr(start, end == std::string_view::npos ? end : end - start);
    // A CR before the LF is dropped, so CRLF text wraps like LF text.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // The line so far is paragraph[from, to), its words joined by the spaces
    // between them; a line that is still empty starts at the next word.
    std::size_t from = 0, to = 0;
    int width = 0;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
      const std::size_t space = paragraph.find(' ', pos);
      const std::size_t wordEnd = space == std::string_view::npos ? paragraph.size() : space;
      const int wordWidth = Measure(paragraph.substr(pos, wordEnd - pos));
      // A line that already holds a word breaks when the next one would overflow. With Width 50, a
      // space of 5 and three words of 20, the first two take 45 and the third would reach 70, so
      // it starts a new line. A first word never breaks, however wide.
      if (from != to && width + spaceWidth + wordWidth > Width) {
        lines.emplace_back(paragraph.substr(from, to - from));
        from = to = pos;
      }
      // A line never starts with an empty word, so a paragraph's leading spaces and the spaces
      // where a line breaks are dropped. Spaces between two words on a line are kept, each adding
      // spaceWidth.
      if (from == to) {
        from = pos;
        width = wordWidth;
      } else {
        width += spaceWidth + wordWidth;
      }
      to = wordEnd;
      if (space == std::string_view::npos) break;
      pos = space + 1;
    }
    // Each paragraph adds at least one line, so blank lines in the text survive as empty strings.
    lines.emplace_back(paragraph.substr(from, to - from));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace vcl
