#pragma once
// Owns a terminal while a program draws on it: raw mode through termios, the
// alternate screen, mouse reporting, no line wrap. Everything goes back as it
// was when the session ends, whether the program returns, throws, or is
// stopped by a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT, and the crashes:
// SIGABRT, SIGSEGV, SIGBUS, SIGFPE), after which the signal takes its course.
//
// What the program writes on standard error meanwhile would land in the
// middle of the picture; it is kept aside and written out once the terminal
// is restored.
#include <string_view>

#include "platform/ui/Geometry.h"

namespace vcl {

class TTerminalSession {
public:
  // Raises EInvalidOperation when In is not a terminal.
  TTerminalSession(int In, int Out);
  ~TTerminalSession();
  TTerminalSession(const TTerminalSession&) = delete;
  TTerminalSession& operator=(const TTerminalSession&) = delete;

  int In() const { return FIn; }
  int Out() const { return FOut; }
  // Columns and rows; 80×24 when the terminal does not say.
  TSize Size() const;
  // Writes everything, retrying after interruptions.
  void Write(std::string_view Bytes) const;
  // A descriptor that becomes readable when the terminal was resized; read
  // it empty with TakeResize.
  int ResizeFd() const;
  bool TakeResize() const;

private:
  int FIn;
  int FOut;
};

}  // namespace vcl
