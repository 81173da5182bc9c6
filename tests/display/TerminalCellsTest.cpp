// The cell grid and the writer that brings a terminal from one grid to the next.
#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "platform/display/TerminalCells.h"

namespace vcl {
namespace {

// Just enough of a terminal to check the writer's bytes: cursor positioning,
// the attributes the writer sets, characters written with line wrap off.
class TFakeTerminal {
public:
  // Every cell starts as '?' with a default style, so a cell the writer never writes cannot match
  // the grid it was meant to copy.
  TFakeTerminal(int Cols, int Rows) : screen(Cols, Rows, TCell{U'?', {}}) {}

  // Bytes are decoded to code points first, so a multi-byte character fills one cell; an escape
  // must start a CSI sequence, whose parameters run from after '[' up to the first final byte in
  // '@'..'~'.
  void Feed(const std::string& Bytes) {
    std::u32string text = Utf8CodePoints(Bytes);
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] != U'\x1b') {
        Write(text[i++]);
        continue;
      }
      ASSERT_EQ(text[i + 1], U'[') << "only CSI sequences are expected";
      std::size_t end = i + 2;
      while (!(text[end] >= U'@' && text[end] <= U'~')) ++end;
      std::string params(text.begin() + static_cast<long>(i) + 2, text.begin() + static_cast<long>(end));
      Csi(params, static_cast<char>(text[end]));
      i = end + 1;
    }
  }

  TCellGrid screen;
  TPoint cursor;
  bool cursorVisible = true;
  int cellsWritten = 0;

private:
  // Splits on ';' and keeps every field, an empty or unreadable one as 0: "38;2;1;2;3" gives
  // {38,2,1,2,3}, "" gives {0} and "1;" gives {1,0}, because the loop also runs once when start
  // equals the size.
  std::vector<int> Numbers(const std::string& Params) {
    std::vector<int> values;
    for (std::size_t start = 0; start <= Params.size();) {
      std::size_t end = std::min(Params.find(';', start), Params.size());
      int value = 0;
      std::from_chars(Params.data() + start, Params.data() + end, value);
      values.push_back(value);
      start = end + 1;
    }
    return values;
  }

  void Csi(const std::string& Params, char Final) {
    // "?25h" shows the cursor; any other final byte, such as the 'l' of "?25l", hides it.
    if (Params == "?25") {
      cursorVisible = Final == 'h';
      return;
    }
    std::vector<int> p = Numbers(Params);
    if (Final == 'H') {
      // Parameters are row;column counting from 1, so "3;5H" puts the cursor at X 4, Y 2; with no
      // parameters the cursor goes to the top-left cell.
      cursor = Params.empty() ? TPoint{0, 0} : TPoint{p[1] - 1, p[0] - 1};
    } else if (Final == 'm') {
      for (std::size_t k = 0; k < p.size(); ++k) {
        if (p[k] == 0) style = TCellStyle{0xABCDEF, 0xABCDEF};  // left unset, so a missing colour shows
        if (p[k] == 1) style.Bold = true;
        if (p[k] == 4) style.Underline = true;
        // A 24-bit colour is 38;2 or 48;2 followed by three components, and the first goes in the
        // low byte, so "38;2;0;0;128" sets Fore to 0x800000; k then skips the four parameters
        // used.
        if ((p[k] == 38 || p[k] == 48) && p[k + 1] == 2) {
          std::uint32_t rgb = p[k + 2] | (p[k + 3] << 8) | (p[k + 4] << 16);
          (p[k] == 38 ? style.Fore : style.Back) = rgb;
          k += 4;
        }
      }
    } else {
      ADD_FAILURE() << "unexpected sequence " << Params << Final;
    }
  }

  void Write(char32_t Char) {
    // Line wrap is off, so a character in the last column leaves the cursor there and the next
    // character lands on the same cell; a write outside the screen fails the test.
    ASSERT_TRUE(cursor.X >= 0 && cursor.X < screen.Cols() && cursor.Y >= 0 && cursor.Y < screen.Rows());
    screen.Put(cursor.X, cursor.Y, Char, style);
    ++cellsWritten;
    cursor.X = std::min(cursor.X + 1, screen.Cols() - 1);
  }

  // Attributes persist from one sequence to the next, as on a terminal, until a 0 resets them.
  TCellStyle style;
};

// The back colour is light grey unless Back is given.
TCellStyle Ink(std::uint32_t Fore, std::uint32_t Back = 0xC0C0C0) { return {Fore, Back}; }

TEST(TTerminalWriter, WritesOnlyTheCellsThatChanged) {
  TTerminalWriter writer(TColorMode::TrueColor);
  TFakeTerminal terminal(20, 5);
  TCellGrid grid(20, 5);
  grid.Text(2, 1, "Next >", Ink(0x000080));
  // A fresh writer knows no earlier picture, so it writes all 20×5 = 100 cells, not just the six
  // of the text.
  terminal.Feed(writer.Update(grid, std::nullopt));
  EXPECT_EQ(terminal.screen, grid) << "the first picture is written whole";
  EXPECT_EQ(terminal.cellsWritten, 100);

  // An unchanged grid, with the cursor still hidden, gives no bytes at all.
  EXPECT_EQ(writer.Update(grid, std::nullopt), "") << "nothing changed";

  terminal.cellsWritten = 0;
  grid.Text(2, 1, "Finish", Ink(0x000080));  // "Next >" and "Finish" share no letter
  grid.Put(19, 4, U'┘', Ink(0xFFFFFF, 0x800000));
  // A cursor position makes the writer place and show the cursor after it writes the cells;
  // nullopt hides the cursor again.
  terminal.Feed(writer.Update(grid, TPoint{4, 3}));
  EXPECT_EQ(terminal.screen, grid);
  // Seven cells: the six letters of "Finish", each differing from the letter that was under it,
  // and the corner in the last column.
  EXPECT_EQ(terminal.cellsWritten, 7);
  EXPECT_EQ(terminal.cursor, (TPoint{4, 3}));
  EXPECT_TRUE(terminal.cursorVisible);

  terminal.Feed(writer.Update(grid, std::nullopt));
  EXPECT_FALSE(terminal.cursorVisible);
}

TEST(TTerminalWriter, KeepsTheTerminalInStepThroughManyRandomChanges) {
  TTerminalWriter writer(TColorMode::TrueColor);
  TFakeTerminal terminal(30, 8);
  TCellGrid grid(30, 8);
  // The fixed seed makes each run the same 200 steps; each step changes up to 12 cells with
  // multi-byte characters, colours and attributes, and about half the steps ask for the cursor.
  std::mt19937 random(7);
  const std::u32string chars = U"ab─│┌é █";
  const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0x800000, 0xC0C0C0};
  for (int step = 0; step < 200; ++step) {
    for (int n = std::uniform_int_distribution(0, 12)(random); n > 0; --n) {
      TCellStyle style{colours[random() % 4], colours[random() % 4], random() % 2 == 0, random() % 3 == 0};
      grid.Put(static_cast<int>(random() % 30), static_cast<int>(random() % 8), chars[random() % chars.size()], style);
    }
    std::optional<TPoint> cursor;
    if (random() % 2) cursor = TPoint{static_cast<int>(random() % 30), static_cast<int>(random() % 8)};
    terminal.Feed(writer.Update(grid, cursor));
    ASSERT_EQ(terminal.screen, grid) << "step " << step;
    if (cursor) {
      ASSERT_EQ(terminal.cursor, *cursor) << "step " << step;
    }
  }
}

TEST(TTerminalWriter, WritesEverythingAgainAfterAResizeOrWhenTold) {
  TTerminalWriter writer(TColorMode::TrueColor);
  TCellGrid grid(10, 3);
  // The writer remembers a 10×3 picture; the 12×4 grid differs in size, so it is written whole
  // onto a terminal that starts as all '?'.
  writer.Update(grid, std::nullopt);
  {
    TFakeTerminal terminal(12, 4);
    TCellGrid larger(12, 4);
    terminal.Feed(writer.Update(larger, std::nullopt));
    EXPECT_EQ(terminal.screen, larger);
  }
  TFakeTerminal cleared(12, 4);
  // Forget drops the remembered picture, so the same-sized blank grid is written whole again onto
  // a fresh terminal.
  writer.Forget();
  TCellGrid same(12, 4);
  cleared.Feed(writer.Update(same, std::nullopt));
  EXPECT_EQ(cleared.screen, same);
}

TEST(TTerminalWriter, PicksTheNearestOfThe256ColoursWithoutTrueColour) {
  struct TCase {
    std::uint32_t color;
    int index;
  };
  const TCase cases[] = {
      {0x000000, 16},  {0xFFFFFF, 231}, {0x0000FF, 196}, {0x800000, 18},
      {0xC0C0C0, 250}, {0x808080, 244}, {0x008080, 100},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.color);
    TTerminalWriter writer(TColorMode::Palette256);
    // Fore and back share one colour, so the 38;5 and 48;5 parameters must carry the same index;
    // each case uses a new writer, so the cell is never skipped as unchanged.
    TCellGrid grid(1, 1, TCell{U'x', Ink(c.color, c.color)});
    std::string out = writer.Update(grid, std::nullopt);
    EXPECT_NE(out.find(";38;5;" + std::to_string(c.index) + ";48;5;" + std::to_string(c.index) + "m"),
              std::string::npos)
        << out;
  }
}

TEST(TCellGrid, DrawsOnlyInsideItsClip) {
  TCellGrid grid(8, 3);
  // The clip covers columns 2 to 5 of rows 0 and 1; SetClip returns the clip it replaces, and that
  // clip is restored before the Put in the bottom-right cell.
  TRect old = grid.SetClip({2, 0, 6, 2});
  grid.Text(0, 1, "abcdefgh", {});
  grid.Fill({0, 0, 8, 3}, U'#', {});
  grid.SetClip(old);
  grid.Put(7, 2, U'┘', {});
  EXPECT_EQ(grid.ToText(), "  ####  \n  ####  \n       ┘\n");
}

TEST(Utf8CodePoints, ReplacesBytesThatStartNoCharacter) {
  EXPECT_EQ(Utf8CodePoints("aé─😀"), U"aé─😀");
  // Each byte that starts no character becomes U+FFFD, and so does a lead byte cut off at the end;
  // in the overlong and surrogate forms every one of the five bytes is replaced.
  EXPECT_EQ(Utf8CodePoints("a\xFF" "b\xC3"), U"a\uFFFDb\uFFFD");
  EXPECT_EQ(Utf8CodePoints("\xC0\xAF\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD") << "overlong and surrogate";
}

}  // namespace
}  // namespace vcl
