#pragma once
// What a terminal sends, as keys, typed text and mouse buttons: the bytes of
// keys, control characters, escape sequences of the usual terminals (xterm,
// VT220, the Linux console, tmux) and SGR mouse reports.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/Keys.h"

namespace vcl {

struct TTerminalEvent {
  enum TKind { teKey, teText, teMouse };
  TKind Kind = teKey;
  TKeyCode Key = 0;  // teKey
  TShiftState Shift;  // teKey, teMouse
  std::string Text;   // teText: characters that are no key of their own (punctuation, accents)
  // teMouse: 0 left, 1 middle, 2 right, 64 and 65 the wheel up and down.
  int Button = 0;
  bool Press = true;
  bool Motion = false;  // teMouse: the mouse moved with a button down (neither press nor release)
  TPoint Cell;  // teMouse: column and row from 0

  friend bool operator==(const TTerminalEvent&, const TTerminalEvent&) = default;
};

// Bytes in, events out. An escape character alone may be the Escape key or
// the start of a sequence whose rest is still on its way: it waits until more
// bytes come or the caller says that none came in time (Flush).
class TTerminalInputDecoder {
public:
  void Feed(std::string_view Bytes) { FBuffer += Bytes; }
  std::optional<TTerminalEvent> Next();
  // Whether bytes wait for more to complete them.
  bool Waiting() const { return !FBuffer.empty(); }
  // No more bytes came: what waits is taken as it stands (a lone escape is the Escape key).
  void Flush() { FFlush = true; }

private:
  // The event at the start of the buffer and its length in bytes; 0 bytes when
  // incomplete, an empty event when the bytes mean nothing to a dialog.
  std::optional<TTerminalEvent> Decode(std::size_t& Length) const;
  std::optional<TTerminalEvent> DecodeCsi(std::size_t& Length) const;

  std::string FBuffer;
  bool FFlush = false;
};

}  // namespace vcl
