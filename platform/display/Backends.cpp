// The displays this library offers, in the order they are preferred.
#include <unistd.h>

#include <memory>

#include "platform/display/TerminalDisplay.h"
#include "platform/ui/Display.h"

namespace vcl {

namespace {

struct TBackends {
  TBackends() {
    RegisterDisplayBackend({"terminal", true, &TTerminalDisplay::Available,
                            [] { return std::make_unique<TTerminalDisplay>(STDIN_FILENO, STDOUT_FILENO); }});
  }
} backends;

}  // namespace

}  // namespace vcl
