#pragma once
// A terminal's screen as a grid of character cells, and the bytes that bring
// a terminal from one grid to the next. The terminal display paints every
// form into a fresh grid and writes only the cells that differ from what the
// terminal shows already.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace vcl {

// Colours are 0x00BBGGRR, as ColorToRGB gives them.
struct TCellStyle {
  std::uint32_t Fore = 0x000000;
  std::uint32_t Back = 0xC0C0C0;
  bool Bold = false;
  bool Underline = false;
  friend bool operator==(const TCellStyle&, const TCellStyle&) = default;
};

// One character of one column: text is assumed to be one column per code point.
struct TCell {
  char32_t Char = U' ';
  TCellStyle Style;
  friend bool operator==(const TCell&, const TCell&) = default;
};

// Rectangles here are in cells: Left/Right are columns, Top/Bottom rows.
class TCellGrid {
public:
  TCellGrid() = default;
  TCellGrid(int Cols, int Rows, TCell Fill = {});

  int Cols() const { return FCols; }
  int Rows() const { return FRows; }
  const TCell& At(int Col, int Row) const { return FCells[Index(Col, Row)]; }

  // Drawing stays inside the clip rectangle (the whole grid at first).
  TRect Clip() const { return FClip; }
  // Sets the clip to Rect within the grid; returns the old one to restore.
  TRect SetClip(TRect Rect);
  bool Visible(int Col, int Row) const { return FClip.Contains({Col, Row}); }

  void Put(int Col, int Row, char32_t Char, const TCellStyle& Style);
  void Fill(TRect Rect, char32_t Char, const TCellStyle& Style);
  // Changes the style of cells already drawn, keeping their characters.
  void Restyle(TRect Rect, const TCellStyle& Style);
  // UTF-8 text from Col on one row; returns the column after it. Its cells
  // are text until something else is put there.
  int Text(int Col, int Row, std::string_view Utf8, const TCellStyle& Style);
  bool IsText(int Col, int Row) const { return FText[Index(Col, Row)] != 0; }
  // A box of single lines around the edge of Rect: top and left edges in
  // Light, bottom and right in Dark, as a bevel raised (or lowered) shows.
  // Lines Behind text leave the cells of text alone (a bevel's lines, which
  // cells make coarser than pixels, pass behind labels near them).
  enum TLineDepth { OverText, BehindText };
  void Box(TRect Rect, const TCellStyle& Light, const TCellStyle& Dark, TLineDepth Depth = OverText);
  void HorizontalLine(int Left, int Right, int Row, const TCellStyle& Style, TLineDepth Depth = OverText);
  void VerticalLine(int Col, int Top, int Bottom, const TCellStyle& Style, TLineDepth Depth = OverText);

  // Text as a terminal would show it, rows ended by newlines (tests, snapshots).
  std::string ToText() const;

  friend bool operator==(const TCellGrid& A, const TCellGrid& B) {
    return A.FCols == B.FCols && A.FRows == B.FRows && A.FCells == B.FCells;
  }

private:
  std::size_t Index(int Col, int Row) const { return static_cast<std::size_t>(Row) * FCols + Col; }
  void PutLine(int Col, int Row, char32_t Char, const TCellStyle& Style, TLineDepth Depth);

  int FCols = 0;
  int FRows = 0;
  std::vector<TCell> FCells;
  std::vector<std::uint8_t> FText;  // 1 where Text put the cell's character
  TRect FClip;
};

// The code points of UTF-8 text; a byte that starts no valid sequence is U+FFFD.
std::u32string Utf8CodePoints(std::string_view Text);

// Plain: no colours or attributes, and ASCII for the box-drawing characters
// and marks, for screen readers and braille lines.
enum class TColorMode { Palette256, TrueColor, Plain };
// The ASCII character a plain terminal shows for a box-drawing character or
// mark; any other character itself.
char32_t PlainChar(char32_t Char);
// The colour mode the terminal of this environment understands (COLORTERM).
TColorMode ColorModeFromEnvironment();

// Keeps what the terminal shows and writes the difference to the next grid:
// cursor moves, style changes and characters of the changed cells only.
class TTerminalWriter {
public:
  explicit TTerminalWriter(TColorMode Mode = TColorMode::Palette256) : FMode(Mode) {}

  // The bytes that make the terminal show Grid, with the cursor shown at
  // Cursor or hidden. Everything is written when the terminal's contents are
  // unknown (at first, after Forget, or when the size changed).
  std::string Update(const TCellGrid& Grid, std::optional<TPoint> Cursor);
  // What the terminal shows is no longer known (it was resized or cleared).
  void Forget() { FKnown = false; }

private:
  void MoveTo(std::string& Out, int Col, int Row);
  void SetStyle(std::string& Out, const TCellStyle& Style);
  void AppendColor(std::string& Out, int Base, std::uint32_t Color) const;

  TColorMode FMode;
  bool FKnown = false;
  TCellGrid FShown;
  TPoint FCursor;  // where the terminal's cursor is
  std::optional<TCellStyle> FStyle;  // the terminal's current attributes
  bool FCursorVisible = true;
};

}  // namespace vcl
