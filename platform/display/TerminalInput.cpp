/*
 * Turns the bytes a terminal sends into key, text and mouse events. Next pulls events from the
 * buffer through Decode, which reads one event at the buffer's start and reports how many bytes it
 * used; escape-bracket sequences go on to DecodeCsi. A length of 0 means the bytes are still
 * incomplete, and Next keeps them until more are fed or Flush says none will come. Bytes that mean
 * nothing to a dialog are used up and skipped, so one call to Next can pass over several of them.
 */
#include "platform/display/TerminalInput.h"

#include <charconv>
#include <vector>

namespace vcl {

namespace {

constexpr char kEsc = '\x1b';

TTerminalEvent Key(TKeyCode Code, TShiftState Shift = {}) {
  TTerminalEvent e;
  e.Key = Code;
  e.Shift = Shift;
  return e;
}

// Splits at semicolons. A missing or unreadable number counts as 0, and the result always has at
// least one value: "" gives {0} and "1;5" gives {1, 5}.
std::vector<int> Parameters(std::string_view Text) {
  std::vector<int> values;
  while (true) {
    int value = 0;
    std::size_t semicolon = Text.find(';');
    std::string_view part = Text.substr(0, semicolon);
    std::from_chars(part.data(), part.data() + part.size(), value);
    values.push_back(value);
    if (semicolon == std::string_view::npos) return values;
    Text.remove_prefix(semicolon + 1);
  }
}

// xterm's modifier parameter: 1 + (1 shift, 2 alt, 4 ctrl).
TShiftState Modifiers(int Parameter) {
  TShiftState shift;
  // A parameter of 6 leaves 5, which is Shift and Ctrl. Both 1 and an absent 0 mean no modifier.
  const int bits = Parameter > 1 ? Parameter - 1 : 0;
  if (bits & 1) shift.Include(ssShift);
  if (bits & 2) shift.Include(ssAlt);
  if (bits & 4) shift.Include(ssCtrl);
  return shift;
}

// The key of a final byte: arrows, Home, End, the F1-F4 of SS3 sequences.
TKeyCode FinalKey(char Final) {
  switch (Final) {
    case 'A': return VK_UP;
    case 'B': return VK_DOWN;
    case 'C': return VK_RIGHT;
    case 'D': return VK_LEFT;
    case 'H': return VK_HOME;
    case 'F': return VK_END;
    case 'P': return VK_F1;
    case 'Q': return VK_F1 + 1;
    case 'R': return VK_F1 + 2;
    case 'S': return VK_F1 + 3;
    default: return 0;
  }
}

// The key of "ESC [ n ~".
TKeyCode TildeKey(int Number) {
  switch (Number) {
    case 1:
    case 7: return VK_HOME;
    case 2: return VK_INSERT;
    case 3: return VK_DELETE;
    case 4:
    case 8: return VK_END;
    case 5: return VK_PRIOR;
    case 6: return VK_NEXT;
    default: break;
  }
  // F1-F12 as 11-15, 17-21, 23-24.
  static constexpr int kFunctionKeys[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  // Number 17 sits at index 5 and gives VK_F1 + 5, which is F6. The gaps 16 and 22 give 0, and the
  // sequence is dropped.
  for (int i = 0; i < 12; ++i)
    if (kFunctionKeys[i] == Number) return static_cast<TKeyCode>(VK_F1 + i);
  return 0;
}

// A byte that cannot lead a longer sequence, such as a stray continuation byte, counts as one byte
// of text on its own.
std::size_t Utf8Length(unsigned char Lead) {
  if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
  if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  return 1;
}

}  // namespace

std::optional<TTerminalEvent> TTerminalInputDecoder::Next() {
  while (!FBuffer.empty()) {
    std::size_t length = 0;
    std::optional<TTerminalEvent> event = Decode(length);
    if (length == 0) {
      // Without Flush, the partial bytes stay in the buffer until the next Feed.
      if (!FFlush) return std::nullopt;
      // Incomplete, and nothing more came: a lone escape is the key, and
      // Alt+Shift+O what looked like the start of an SS3 sequence; anything
      // else cut off is dropped rather than read as keys.
      event = FBuffer == "\x1b" ? std::optional(Key(VK_ESCAPE))
              : FBuffer == "\x1bO" ? std::optional(Key('O', {ssShift, ssAlt}))
                                    : std::nullopt;
      // The whole buffer is used up, because an incomplete sequence runs to its end.
      length = FBuffer.size();
    }
    FBuffer.erase(0, length);
    // An empty event only uses up its bytes, and the loop goes on to the next one.
    if (event) return event;
  }
  // Flush covers only what was waiting when it was called. Clearing it once the buffer is empty
  // makes a later escape wait again.
  FFlush = false;
  return std::nullopt;
}

std::optional<TTerminalEvent> TTerminalInputDecoder::Decode(std::size_t& Length) const {
  const auto c = static_cast<unsigned char>(FBuffer[0]);
  Length = 1;
  if (c == kEsc) {
    // A lone escape may still have the rest of a sequence coming.
    if (FBuffer.size() < 2) {
      Length = 0;
      return std::nullopt;
    }
    if (FBuffer[1] == '[') return DecodeCsi(Length);
    if (FBuffer[1] == 'O') {
      if (FBuffer.size() < 3) {
        Length = 0;
        return std::nullopt;
      }
      Length = 3;
      TKeyCode key = FinalKey(FBuffer[2]);
      return key ? std::optional(Key(key)) : std::nullopt;
    }
    // Two escapes in a row: the first is the Escape key and uses one byte, and the second is read
    // afresh on the next call.
    if (FBuffer[1] == kEsc) return Key(VK_ESCAPE);
    // Alt with a key: the terminal sends the key after an escape.
    TTerminalInputDecoder rest;
    rest.FBuffer = FBuffer.substr(1);
    rest.FFlush = FFlush;
    std::optional<TTerminalEvent> event = rest.Decode(Length);
    if (Length == 0) return std::nullopt;
    ++Length;
    if (!event || event->Kind != TTerminalEvent::teKey) return std::nullopt;
    event->Shift.Include(ssAlt);
    return event;
  }
  switch (c) {
    case '\r':
    case '\n': return Key(VK_RETURN);
    case '\t': return Key(VK_TAB);
    case 0x7F:
    case 0x08: return Key(VK_BACK);
    case ' ': return Key(VK_SPACE);
    default: break;
  }
  // For example, 0x03 is Ctrl+C. The bytes 0x00 and 0x1C to 0x1F yield nothing.
  if (c >= 0x01 && c <= 0x1A) return Key(static_cast<TKeyCode>('A' + c - 1), {ssCtrl});
  if (c < 0x20) return std::nullopt;
  // Letters are keyed by their capital code: 'a' gives 'A', and 'A' gives 'A' with Shift.
  if (c >= 'a' && c <= 'z') return Key(static_cast<TKeyCode>(c - 'a' + 'A'));
  if ((c >= 'A' && c <= 'Z')) return Key(c, {ssShift});
  if (c >= '0' && c <= '9') return Key(c);
  // Everything else is text, one UTF-8 character at a time. A character whose bytes have not all
  // arrived waits for the rest.
  Length = Utf8Length(c);
  if (Length > FBuffer.size()) {
    Length = 0;
    return std::nullopt;
  }
  TTerminalEvent text;
  text.Kind = TTerminalEvent::teText;
  text.Text = FBuffer.substr(0, Length);
  return text;
}

std::optional<TTerminalEvent> TTerminalInputDecoder::DecodeCsi(std::size_t& Length) const {
  // ESC [ parameters final, the final byte in @..~.
  std::size_t end = 2;
  while (end < FBuffer.size() && !(FBuffer[end] >= '@' && FBuffer[end] <= '~')) ++end;
  // No final byte yet, so the sequence is incomplete.
  if (end >= FBuffer.size()) {
    Length = 0;
    return std::nullopt;
  }
  Length = end + 1;
  const char final = FBuffer[end];
  std::string_view params = std::string_view(FBuffer).substr(2, end - 2);
  // An SGR mouse report: "ESC [ < b ; col ; row", ended by M for a press or motion and m for a
  // release.
  if (!params.empty() && params[0] == '<' && (final == 'M' || final == 'm')) {
    std::vector<int> p = Parameters(params.substr(1));
    // Fewer than three numbers: the report is used up and dropped.
    if (p.size() < 3) return std::nullopt;
    TTerminalEvent mouse;
    mouse.Kind = TTerminalEvent::teMouse;
    // "\x1b[<36;10;5M" has 36 = 32 + 4, which gives Button 0 with Shift, Motion true, Press false
    // and Cell {9, 4}. The wheel's 64 and 65 keep their value.
    mouse.Button = p[0] & ~(4 | 8 | 16 | 32);
    if (p[0] & 4) mouse.Shift.Include(ssShift);
    if (p[0] & 8) mouse.Shift.Include(ssAlt);
    if (p[0] & 16) mouse.Shift.Include(ssCtrl);
    mouse.Motion = final == 'M' && (p[0] & 32);
    mouse.Press = final == 'M' && !mouse.Motion;
    mouse.Cell = {p[1] - 1, p[2] - 1};
    return mouse;
  }
  std::vector<int> p = Parameters(params);
  // Final byte Z is Shift+Tab, whatever the parameters.
  if (final == 'Z') return Key(VK_TAB, {ssShift});
  if (final == '~') {
    // p always has a first value. "\x1b[3;5~" gives Delete with Ctrl.
    TKeyCode key = TildeKey(p[0]);
    return key ? std::optional(Key(key, Modifiers(p.size() > 1 ? p[1] : 1))) : std::nullopt;
  }
  TKeyCode key = FinalKey(final);
  // "\x1b[1;2A" is Shift+Up. A plain "\x1b[A" has no second value, so the modifier is 1, meaning
  // none.
  return key ? std::optional(Key(key, Modifiers(p.size() > 1 ? p[1] : 1))) : std::nullopt;
}

}  // namespace vcl
