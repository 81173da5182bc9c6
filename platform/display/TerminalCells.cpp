/*
 * Keeps a clipped grid of styled character cells that remembers which cells came from text, and
 * turns each new grid into terminal escape bytes that change only the cells that differ. All
 * drawing calls (Put, Fill, Restyle, Text, lines and boxes) write only inside the clip rectangle.
 * Text marks its cells so that lines drawn BehindText skip them. TTerminalWriter keeps a copy of
 * the last grid it wrote, where the cursor is and the current attributes, so Update emits only
 * cursor moves, style sequences and characters for changed cells. A size change or Forget makes
 * the next Update rewrite every cell.
 */
#include "platform/display/TerminalCells.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/core/Utf8.h"

namespace vcl {

// ---- the grid --------------------------------------------------------------------

TCellGrid::TCellGrid(int Cols, int Rows, TCell Fill)
    : FCols(std::max(Cols, 0)),
      FRows(std::max(Rows, 0)),
      FCells(static_cast<std::size_t>(FCols) * FRows, Fill),
      FText(FCells.size(), 0),
      FClip{0, 0, FCols, FRows} {}

// The new clip is Rect limited to the grid's bounds, not to the current clip; callers that nest
// clips intersect with Clip() first and restore the returned rectangle afterwards.
TRect TCellGrid::SetClip(TRect Rect) {
  TRect old = FClip;
  FClip = {std::max(Rect.Left, 0), std::max(Rect.Top, 0), std::min(Rect.Right, FCols), std::min(Rect.Bottom, FRows)};
  return old;
}

// Clears the text mark, so a cell drawn over text is no longer protected from BehindText lines;
// Text sets the mark again after calling this.
void TCellGrid::Put(int Col, int Row, char32_t Char, const TCellStyle& Style) {
  if (!Visible(Col, Row)) return;
  FCells[Index(Col, Row)] = {Char, Style};
  FText[Index(Col, Row)] = 0;
}

void TCellGrid::PutLine(int Col, int Row, char32_t Char, const TCellStyle& Style, TLineDepth Depth) {
  // Visible is checked before IsText because IsText indexes FText directly, and a cell outside the
  // grid would index past its end.
  if (Depth == BehindText && Visible(Col, Row) && IsText(Col, Row)) return;
  Put(Col, Row, Char, Style);
}

void TCellGrid::Fill(TRect Rect, char32_t Char, const TCellStyle& Style) {
  // The loop bounds are the intersection of Rect with the clip, which SetClip and the constructor
  // keep inside the grid; an empty or inverted Rect runs no iterations.
  for (int row = std::max(Rect.Top, FClip.Top); row < std::min(Rect.Bottom, FClip.Bottom); ++row)
    for (int col = std::max(Rect.Left, FClip.Left); col < std::min(Rect.Right, FClip.Right); ++col) {
      FCells[Index(col, row)] = {Char, Style};
      FText[Index(col, row)] = 0;
    }
}

// Characters and text marks stay as they are; only the style of each clipped cell is replaced.
void TCellGrid::Restyle(TRect Rect, const TCellStyle& Style) {
  for (int row = std::max(Rect.Top, FClip.Top); row < std::min(Rect.Bottom, FClip.Bottom); ++row)
    for (int col = std::max(Rect.Left, FClip.Left); col < std::min(Rect.Right, FClip.Right); ++col)
      FCells[Index(col, row)].Style = Style;
}

// Each code point takes one column, and Col advances even for clipped cells, so "abc" at column 5
// returns 8 whether or not any of it was visible.
int TCellGrid::Text(int Col, int Row, std::string_view Utf8, const TCellStyle& Style) {
  for (char32_t c : Utf8CodePoints(Utf8)) {
    Put(Col, Row, c, Style);
    // The mark is set after Put, because Put always clears it.
    if (Visible(Col, Row)) FText[Index(Col, Row)] = 1;
    ++Col;
  }
  return Col;
}

void TCellGrid::HorizontalLine(int Left, int Right, int Row, const TCellStyle& Style, TLineDepth Depth) {
  // Right is exclusive: Left 2, Right 5 draws columns 2, 3 and 4.
  for (int col = Left; col < Right; ++col) PutLine(col, Row, U'─', Style, Depth);
}

void TCellGrid::VerticalLine(int Col, int Top, int Bottom, const TCellStyle& Style, TLineDepth Depth) {
  for (int row = Top; row < Bottom; ++row) PutLine(Col, row, U'│', Style, Depth);
}

void TCellGrid::Box(TRect Rect, const TCellStyle& Light, const TCellStyle& Dark, TLineDepth Depth) {
  // For Rect {0,0,4,3} the edges run over columns 1–2 on rows 0 and 2 and over row 1 on columns 0
  // and 3, and the four corners fill the rest; the top-right corner takes Dark and the bottom-left
  // takes Light.
  if (Rect.Width() < 2 || Rect.Height() < 2) return;
  const int right = Rect.Right - 1, bottom = Rect.Bottom - 1;
  HorizontalLine(Rect.Left + 1, right, Rect.Top, Light, Depth);
  HorizontalLine(Rect.Left + 1, right, bottom, Dark, Depth);
  VerticalLine(Rect.Left, Rect.Top + 1, bottom, Light, Depth);
  VerticalLine(right, Rect.Top + 1, bottom, Dark, Depth);
  PutLine(Rect.Left, Rect.Top, U'┌', Light, Depth);
  PutLine(right, Rect.Top, U'┐', Dark, Depth);
  PutLine(Rect.Left, bottom, U'└', Light, Depth);
  PutLine(right, bottom, U'┘', Dark, Depth);
}

// Ignores the clip and all styles, and writes every cell's character.
std::string TCellGrid::ToText() const {
  std::string text;
  for (int row = 0; row < FRows; ++row) {
    for (int col = 0; col < FCols; ++col) AppendUtf8(text, At(col, row).Char);
    text += '\n';
  }
  return text;
}

std::u32string Utf8CodePoints(std::string_view Text) {
  std::u32string result;
  // Each code point needs at least one byte, so the byte count is an upper bound on the result's
  // length.
  result.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size();) {
    const TUtf8Char c = DecodeUtf8(Text.substr(i));
    result += c.valid ? c.code : U'\uFFFD';
    i += c.length;
  }
  return result;
}

// Only "truecolor" or "24bit" selects TrueColor; an unset or different COLORTERM gives Palette256,
// and Plain is never chosen here.
TColorMode ColorModeFromEnvironment() {
  const char* colorterm = std::getenv("COLORTERM");
  std::string_view value = colorterm ? colorterm : "";
  return value == "truecolor" || value == "24bit" ? TColorMode::TrueColor : TColorMode::Palette256;
}

// ---- the writer ------------------------------------------------------------------

namespace {

// The Control Sequence Introducer that begins every sequence written below.
constexpr std::string_view kEsc = "\x1b[";

// Colours are 0x00BBGGRR, so red is the lowest byte.
int Red(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
int Green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

// Squared RGB distance; only comparisons use it, so no square root is taken.
int Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

// The nearest of the xterm 256 colours: the 6×6×6 cube or the grey ramp.
int Palette256Index(std::uint32_t Color) {
  // For 0x808080 (128 grey) the nearest cube level is 135 on each channel, a cube distance of 147,
  // while grey step 12 is exactly 128, so the result is 232 + 12 = 244.
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  auto nearestLevel = [](int v) {
    int best = 0;
    // The strict comparison sends ties to the lower level.
    for (int i = 1; i < 6; ++i)
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    return best;
  };
  const int r = Red(Color), g = Green(Color), b = Blue(Color);
  const int ri = nearestLevel(r), gi = nearestLevel(g), bi = nearestLevel(b);
  const int cubeDistance = Distance(r, g, b, kLevels[ri], kLevels[gi], kLevels[bi]);
  // The grey ramp is 8 + 10k for k in 0..23; this rounds the channel average to the nearest step.
  const int grey = std::clamp(((r + g + b) / 3 - 8 + 5) / 10, 0, 23);
  const int greyValue = 8 + 10 * grey;
  // The grey ramp wins only when strictly closer; on a tie the cube index is used.
  if (Distance(r, g, b, greyValue, greyValue, greyValue) < cubeDistance) return 232 + grey;
  return 16 + 36 * ri + 6 * gi + bi;
}

}  // namespace

// Base 38 sets the foreground and 48 the background, followed by ";2;r;g;b" in TrueColor or
// ";5;index" otherwise; the leading ";" follows the "0" that SetStyle writes first.
void TTerminalWriter::AppendColor(std::string& Out, int Base, std::uint32_t Color) const {
  if (FMode == TColorMode::TrueColor)
    Out += ";" + std::to_string(Base) + ";2;" + std::to_string(Red(Color)) + ";" + std::to_string(Green(Color)) + ";" +
           std::to_string(Blue(Color));
  else
    Out += ";" + std::to_string(Base) + ";5;" + std::to_string(Palette256Index(Color));
}

char32_t PlainChar(char32_t c) {
  if (c == 0x00D7) return U'x';  // a close box
  if (c < 0x2022) return c;
  if (c >= 0x2500 && c <= 0x257F) {  // box drawing
    static constexpr char32_t kHorizontal[] = {0x2500, 0x2501, 0x2504, 0x2505, 0x2508, 0x2509, 0x254C, 0x254D,
                                               0x2550, 0x2574, 0x2576, 0x2578, 0x257A, 0x257C, 0x257E};
    static constexpr char32_t kVertical[] = {0x2502, 0x2503, 0x2506, 0x2507, 0x250A, 0x250B, 0x254E, 0x254F,
                                             0x2551, 0x2575, 0x2577, 0x2579, 0x257B, 0x257D, 0x257F};
    if (std::find(std::begin(kHorizontal), std::end(kHorizontal), c) != std::end(kHorizontal)) return U'-';
    if (std::find(std::begin(kVertical), std::end(kVertical), c) != std::end(kVertical)) return U'|';
    return U'+';
  }
  if (c >= 0x2580 && c <= 0x259F) return U'#';  // blocks and shades
  switch (c) {
    case 0x2022: case 0x25CF: case 0x25C6: case 0x25A0: return U'*';
    case 0x25CB: case 0x25E6: return U'o';
    case 0x2713: case 0x2714: case 0x2715: case 0x2717: return U'x';
    case 0x25B2: case 0x25B4: case 0x2191: return U'^';
    case 0x25BC: case 0x25BE: case 0x2193: return U'v';
    case 0x25BA: case 0x25B6: case 0x25B8: case 0x2192: return U'>';
    case 0x25C4: case 0x25C0: case 0x25C2: case 0x2190: return U'<';
    case 0x2026: return U'.';
    default: return c;
  }
}

// An empty FStyle, as after a full Update, compares unequal to every style, so the next cell
// always sets its attributes.
void TTerminalWriter::SetStyle(std::string& Out, const TCellStyle& Style) {
  if (FStyle == Style) return;
  if (FMode == TColorMode::Plain) {
    // One plain style for every cell: set once after each reset.
    if (!FStyle) Out += "\x1b[0m";
    FStyle = Style;
    return;
  }
  Out += kEsc;
  // Each change starts with 0, resetting all attributes, so bold or underline that a new style
  // drops needs no separate off code.
  Out += "0";
  if (Style.Bold) Out += ";1";
  if (Style.Underline) Out += ";4";
  AppendColor(Out, 38, Style.Fore);
  AppendColor(Out, 48, Style.Back);
  Out += "m";
  FStyle = Style;
}

// When the tracked cursor is already at the cell, no bytes are written, so a run of changed cells
// on one row needs a single move.
void TTerminalWriter::MoveTo(std::string& Out, int Col, int Row) {
  if (FCursor == TPoint{Col, Row}) return;
  Out += kEsc;
  // Cursor positions in the sequence are 1-based, so cell (0,0) is written as "1;1H".
  Out += std::to_string(Row + 1) + ";" + std::to_string(Col + 1) + "H";
  FCursor = {Col, Row};
}

std::string TTerminalWriter::Update(const TCellGrid& Grid, std::optional<TPoint> Cursor) {
  std::string out;
  const bool full = !FKnown || FShown.Cols() != Grid.Cols() || FShown.Rows() != Grid.Rows();
  if (full) {
    // The cursor's place and the attributes are unknown too.
    out += "\x1b[0m\x1b[H";
    FCursor = {0, 0};
    FStyle.reset();
  }
  // The cursor stays hidden while cells change, so it never flickers across the screen.
  if (FCursorVisible && (full || !Cursor || !(FShown == Grid))) {
    out += "\x1b[?25l";
    FCursorVisible = false;
  }
  for (int row = 0; row < Grid.Rows(); ++row)
    for (int col = 0; col < Grid.Cols(); ++col) {
      const TCell& cell = Grid.At(col, row);
      // Outside a full update, cells equal to the shown ones are skipped entirely.
      if (!full && FShown.At(col, row) == cell) continue;
      MoveTo(out, col, row);
      SetStyle(out, cell.Style);
      AppendUtf8(out, FMode == TColorMode::Plain ? PlainChar(cell.Char) : cell.Char);
      // Autowrap is off: the cursor stays on the last column.
      FCursor.X = std::min(col + 1, Grid.Cols() - 1);
    }
  // The show sequence is written only if the cursor is hidden, and the cursor always ends at the
  // requested cell.
  if (Cursor) {
    MoveTo(out, Cursor->X, Cursor->Y);
    if (!FCursorVisible) out += "\x1b[?25h";
    FCursorVisible = true;
  }
  // The written grid becomes the base for the next Update's comparison, so every returned string
  // must reach the terminal; Forget forces a full rewrite otherwise.
  FShown = Grid;
  FKnown = true;
  return out;
}

}  // namespace vcl
