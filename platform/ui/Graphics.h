#pragma once
// Colours and fonts as data. Nothing here draws: a display reads these values
// and paints them later.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/core/Set.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IdentInt.h"

namespace vcl {

// 0x00BBGGRR for a colour of its own; a system colour (the user's scheme)
// has the top bit set and the scheme index in the low byte.
using TColor = std::int32_t;

inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);

inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                        clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                        clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                        clLtGray = clSilver, clDkGray = clGray;

inline constexpr TColor clScrollBar = clSystemColor | 0, clBackground = clSystemColor | 1,
                        clActiveCaption = clSystemColor | 2, clInactiveCaption = clSystemColor | 3,
                        clMenu = clSystemColor | 4, clWindow = clSystemColor | 5, clWindowFrame = clSystemColor | 6,
                        clMenuText = clSystemColor | 7, clWindowText = clSystemColor | 8,
                        clCaptionText = clSystemColor | 9, clActiveBorder = clSystemColor | 10,
                        clInactiveBorder = clSystemColor | 11, clAppWorkSpace = clSystemColor | 12,
                        clHighlight = clSystemColor | 13, clHighlightText = clSystemColor | 14,
                        clBtnFace = clSystemColor | 15, clBtnShadow = clSystemColor | 16,
                        clGrayText = clSystemColor | 17, clBtnText = clSystemColor | 18,
                        clInactiveCaptionText = clSystemColor | 19, clBtnHighlight = clSystemColor | 20,
                        cl3DDkShadow = clSystemColor | 21, cl3DLight = clSystemColor | 22,
                        clInfoText = clSystemColor | 23, clInfoBk = clSystemColor | 24;

inline constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

// The colour names a form description may use.
TIdentMap ColorIdents();
bool ColorToIdent(TColor Color, std::string& Ident);
bool IdentToColor(std::string_view Ident, TColor& Color);
// The name, or "$00BBGGRR" for a colour without one.
std::string ColorToString(TColor Color);
// A name, "$hex" or a decimal number; EConvertError otherwise.
TColor StringToColor(std::string_view S);
// Resolves a system colour through the colour scheme in use; 0x00BBGGRR.
TColor ColorToRGB(TColor Color);

// The system colours' schemes: the classic light one and a dark one. The
// scheme in use is dark when the environment says VX_THEME=dark.
enum class TColorScheme { csLight, csDark };
using enum TColorScheme;
TColorScheme ColorScheme();
void SetColorScheme(TColorScheme Scheme);
// The colour text of Color is drawn in: ColorToRGB, except that the dark
// scheme lightens an explicit dark colour (black, navy, maroon text of a
// form made for light faces), keeping its hue, so that it reads on dark faces.
TColor TextColorToRGB(TColor Color);

using TFontCharset = int;
inline constexpr TFontCharset ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255;
TIdentMap CharsetIdents();

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;

// A font as data: the owner of a font hears of every change through OnChange.
class TFont : public TPersistent {
  VCL_CLASS(TFont, TPersistent)

public:
  TFont() = default;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Negative: the height of the characters in pixels; positive: of the cell.
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  // In points at PixelsPerInch; kept as the height.
  int Size() const;
  void SetSize(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }

  void Assign(TPersistent* Source) override;
  bool SameAs(const TFont& Other) const;

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

private:
  void Changed();

  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  int FPixelsPerInch = 96;
  TNotifyEvent FOnChange;
};

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
using enum TPenStyle;
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
using enum TBrushStyle;

// The outline shapes are drawn with; its owner hears every change through OnChange.
class TPen : public TPersistent {
  VCL_CLASS(TPen, TPersistent)

public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);

  void Assign(TPersistent* Source) override;
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

private:
  void Changed();

  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
  TNotifyEvent FOnChange;
};

// The fill of shapes; its owner hears every change through OnChange.
class TBrush : public TPersistent {
  VCL_CLASS(TBrush, TPersistent)

public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);

  void Assign(TPersistent* Source) override;
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

private:
  void Changed();

  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TNotifyEvent FOnChange;
};

// Text measurement belongs to whoever draws text. A display sets it; until
// then TextExtent has no answer and controls that size themselves to their
// text (auto-sized labels) keep the size they were given.
using TTextExtentFunction = std::function<TSize(const TFont&, std::string_view)>;
void SetTextExtentFunction(TTextExtentFunction Function);
std::optional<TSize> TextExtent(const TFont& Font, std::string_view Text);

// The lines that text wrapped at word breaks takes in Width pixels, as the
// displays draw a label with WordWrap and as an auto-sized label measures
// itself: greedy, as many words on a line as fit, a word wider than a line
// alone on its own; line breaks in the text are kept. Measure gives a run's width
// and must add up, a run as wide as its parts (advances without kerning, as
// the platform's faces measure): each word is measured once.
std::vector<std::string> WrapTextLines(std::string_view Text, int Width,
                                       const std::function<int(std::string_view)>& Measure);

}  // namespace vcl
