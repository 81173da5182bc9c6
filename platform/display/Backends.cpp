// The displays this library offers, in order of preference, and the text
// measurement that auto-sized controls use.
#include <unistd.h>

#include <memory>

#include "platform/display/Desktop.h"
#include "platform/display/Fonts.h"
#include "platform/display/Offscreen.h"
#include "platform/display/TerminalDisplay.h"
#include "platform/display/X11Display.h"

namespace vcl {

namespace {

const bool registered = [] {
  SetTextExtentFunction(MeasureText);
  RegisterDisplayBackend({"x11", true, X11DisplayAvailable, CreateX11Display});
  RegisterDisplayBackend({"terminal", true, &TTerminalDisplay::Available,
                          [] {
                            return std::make_unique<TTerminalDisplay>(STDIN_FILENO, STDOUT_FILENO,
                                                                      TTerminalDisplay::PlainRequested());
                          }});
  // Pictures follow VX_SCALE only: an X server's density would make them differ from machine to machine.
  RegisterDisplayBackend({"offscreen", false, nullptr, [] {
                            return std::make_unique<TOffscreenDisplay>(ScaleFromEnvironment().value_or(1));
                          }});
  return true;
}();

}  // namespace

}  // namespace vcl
