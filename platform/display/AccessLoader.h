#pragma once
// The accessibility bridge, loaded with its libraries (ATK, GLib, D-Bus and
// theirs, some thirty) only when a bus may be there: a program that runs
// without one starts without mapping and linking them.
#include <memory>

#include "platform/atspi/AccessBridge.h"

namespace vcl {

// The bridge joined to the bus; null when no bus is there, or when it cannot
// be loaded or joined (said on stderr).
std::unique_ptr<access::TAccessBridge> LoadAccessBridge(bool RootProperty, access::TAccessBridge::TScreenPoint Origin);

}  // namespace vcl
