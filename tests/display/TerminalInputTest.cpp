/*
 * Checks the decoder that turns raw terminal input bytes into key, text and mouse events. Describe
 * writes each event as a short string, so an expected result reads as a list. Decode feeds a fresh
 * decoder, optionally flushes it, then calls Next until it returns nothing. Flushing stands for no
 * more bytes arriving in time, and that is what resolves a pending Escape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/TerminalInput.h"

namespace vcl {
namespace {

std::string Describe(const TTerminalEvent& e) {
  switch (e.Kind) {
    case TTerminalEvent::teKey: return "key " + KeyToText(e.Key, e.Shift);
    case TTerminalEvent::teText: return "text " + e.Text;
    case TTerminalEvent::teMouse:
      // Mouse cells are shown counting from 0, and Ctrl is the only modifier reported.
      return std::string(e.Press ? "press " : "release ") + std::to_string(e.Button) + " at " +
             std::to_string(e.Cell.X) + "," + std::to_string(e.Cell.Y) + (e.Shift.Contains(ssCtrl) ? " ctrl" : "");
  }
  return "";
}

std::vector<std::string> Decode(const std::string& Bytes, bool Flush = true) {
  TTerminalInputDecoder decoder;
  decoder.Feed(Bytes);
  if (Flush) decoder.Flush();
  std::vector<std::string> events;
  while (auto e = decoder.Next()) events.push_back(Describe(*e));
  return events;
}

TEST(TTerminalInputDecoder, TurnsTheBytesOfTerminalsIntoTheKeysOfADialog) {
  struct TCase {
    std::string bytes;
    std::vector<std::string> events;
  };
  // SGR mouse reports count from 1, so 5;3 becomes cell 4,2; an upper-case letter reads as Shift
  // with the letter, and Escape before a character reads as Alt with it.
  const TCase cases[] = {
      {"\t", {"key Tab"}},
      {"\x1b[Z", {"key Shift+Tab"}},
      {"\r", {"key Enter"}},
      {"\n", {"key Enter"}},
      {"\x1b", {"key Escape"}},
      {" ", {"key Space"}},
      {"\x7f", {"key Backspace"}},
      {"\x08", {"key Backspace"}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {"key Up", "key Down", "key Right", "key Left"}},
      {"\x1bOA\x1bOD", {"key Up", "key Left"}},
      {"\x1b[1;2C", {"key Shift+Right"}},
      {"\x1b[1;5D", {"key Ctrl+Left"}},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~", {"key Home", "key End", "key Home", "key End"}},
      {"\x1b[3~\x1b[5~\x1b[6~", {"key Delete", "key PgUp", "key PgDn"}},
      {"\x1bOP\x1b[15~\x1b[24~", {"key F1", "key F5", "key F12"}},
      {"\x1bn", {"key Alt+N"}},
      {"\x1b" "B", {"key Shift+Alt+B"}},
      {"a1Z", {"key A", "key 1", "key Shift+Z"}},
      {"\x03", {"key Ctrl+C"}},
      {"-.é€", {"text -", "text .", "text é", "text €"}},
      {"\x1b[<0;5;3M\x1b[<0;5;3m", {"press 0 at 4,2", "release 0 at 4,2"}},
      {"\x1b[<2;10;20M", {"press 2 at 9,19"}},
      {"\x1b[<16;1;1M", {"press 0 at 0,0 ctrl"}},
      {"\x1b[<64;1;1M", {"press 64 at 0,0"}},
      {"\x1b[99x\x1b[1;2y", {}},  // sequences that mean nothing to a dialog
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(Decode(c.bytes), c.events);
  }
}

TEST(TTerminalInputDecoder, WaitsForTheRestOfASequenceSplitBetweenReads) {
  TTerminalInputDecoder decoder;
  for (std::string part : {"\x1b", "[", "1;", "2", "A"}) {
    // Next gives nothing until the final byte of a sequence has arrived; the same holds for a
    // UTF-8 character split between feeds.
    EXPECT_FALSE(decoder.Next()) << "after " << ::testing::PrintToString(part);
    decoder.Feed(part);
  }
  auto e = decoder.Next();
  ASSERT_TRUE(e);
  EXPECT_EQ(Describe(*e), "key Shift+Up");

  decoder.Feed("\xE2\x82");  // the first two bytes of €
  EXPECT_FALSE(decoder.Next());
  decoder.Feed("\xAC");
  e = decoder.Next();
  ASSERT_TRUE(e);
  EXPECT_EQ(Describe(*e), "text €");
}

TEST(TTerminalInputDecoder, TakesALoneEscapeAsTheKeyOnlyWhenNothingFollowsInTime) {
  // Without a flush a lone Escape is held as the start of a sequence; flushed, "\x1bO" falls back
  // to Alt with an upper-case O, while "\x1b[1;" is dropped.
  EXPECT_TRUE(Decode("\x1b", false).empty());
  EXPECT_EQ(Decode("\x1b", true), std::vector<std::string>{"key Escape"});
  // A sequence cut off for good is dropped, not read as keys.
  EXPECT_TRUE(Decode("\x1b[1;", true).empty());
  EXPECT_EQ(Decode("\x1bO", true), std::vector<std::string>{"key Shift+Alt+O"});
  EXPECT_EQ(Decode("\x1b\x1b[A"), (std::vector<std::string>{"key Escape", "key Up"}));
}

}  // namespace
}  // namespace vcl
