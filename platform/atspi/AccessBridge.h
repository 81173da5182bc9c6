#pragma once
// The forms of a window display on the desktop's accessibility bus (AT-SPI 2),
// through ATK and its AT-SPI bridge. A display starts it only when the bus is
// there; it then looks at the shown forms each time the display is about to
// wait, tells the bus what changed as events, and answers the bus's
// questions while the display waits.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <poll.h>

#include "platform/ui/Geometry.h"

namespace vcl {
class TCustomForm;
}

namespace vcl::access {

// Whether an accessibility bus is there to be joined: named by
// AT_SPI_BUS_ADDRESS, announced on the window server (RootProperty: its root
// window has the AT_SPI_BUS property), or running on the session bus. Never
// when NO_AT_BRIDGE=1.
bool AccessibilityBusAvailable(bool RootProperty);

// Whether a bus may be there at all: named, announced, or a session bus to
// ask. It asks nobody, so a display can call it without loading this library.
inline bool AccessibilityBusMayBeThere(bool RootProperty) {
  if (const char* off = std::getenv("NO_AT_BRIDGE"); off && std::string_view(off) == "1") return false;
  if (const char* address = std::getenv("AT_SPI_BUS_ADDRESS"); address && *address) return true;
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return RootProperty || (session && *session);
}

class TAccessBridge {
public:
  // Where a point of a form's client area (in the forms' own units) lies on
  // the screen, in the screen's pixels: the display knows the window and the
  // scale of a high-density screen.
  using TScreenPoint = std::function<TPoint(TCustomForm&, TPoint)>;

  virtual ~TAccessBridge() = default;

  // Joins the bus; null when it cannot be joined (and says why on stderr).
  static std::unique_ptr<TAccessBridge> Start(TScreenPoint Origin);

  virtual void FormShown(TCustomForm& Form) = 0;
  virtual void FormHidden(TCustomForm& Form) = 0;
  virtual void FormDestroyed(TCustomForm& Form) = 0;
  // Compares the shown forms with the last look and announces what changed.
  virtual void Sync() = 0;
  // Adds what the bus's connection waits on to Fds and shortens Timeout
  // (milliseconds, -1 for none) to its next deadline.
  virtual void Prepare(std::vector<pollfd>& Fds, int& Timeout) = 0;
  // Answers what arrived, given the same Fds after poll.
  virtual void Dispatch(const std::vector<pollfd>& Fds) = 0;
};

// What a display that loads this library at run time looks up: the bridge
// when a bus is available and joined, else null. The caller owns it.
extern "C" TAccessBridge* vx_StartAccessBridge(bool RootProperty, TAccessBridge::TScreenPoint Origin);
using TStartAccessBridge = decltype(&vx_StartAccessBridge);

}  // namespace vcl::access
