#pragma once
// Forms as windows of an X server (Xlib): each shown form is a top-level
// window of its client area's size, painted by the software painter, with
// its mouse and keyboard input going through the application's input driver.
#include <memory>

#include "platform/ui/Display.h"

namespace vcl {

// Whether $DISPLAY names a server that answers.
bool X11DisplayAvailable();
// Raises EInvalidOperation when no server answers or it has no 24-bit TrueColor visual.
std::unique_ptr<IDisplay> CreateX11Display();

}  // namespace vcl
