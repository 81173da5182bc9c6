#pragma once
// Rectangles of a picture put on windows through memory shared with the X
// server (MIT-SHM): a put is a copy on the server's side, not the pixels
// through the connection.
//
// The segment is a ring that the rectangles are packed into one after
// another. The server copies a put's pixels while it reads the request, so
// the ring's space behind a put is free again once any event or reply says
// the server has read past that request (its sequence number). Nothing waits
// on completion events, and a put needs a round trip only when the ring comes
// round to pixels the server has not read yet.
#include <cstddef>
#include <deque>
#include <memory>

#include "platform/display/Framebuffer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace vcl {

class TX11SharedPuts {
public:
  // Null when the server cannot attach memory of this program (a remote server).
  static std::unique_ptr<TX11SharedPuts> Make(Display* Display, const XVisualInfo& Visual);
  ~TX11SharedPuts();
  TX11SharedPuts(const TX11SharedPuts&) = delete;
  TX11SharedPuts& operator=(const TX11SharedPuts&) = delete;

  // Puts Area of Picture at At in the drawable. The ring grows to hold the
  // whole picture; false when the server would not attach the grown memory,
  // and nothing was put.
  bool Put(Drawable To, GC Gc, const TFramebuffer& Picture, const TRect& Area, XPoint At);
  std::size_t Capacity() const { return FCapacity; }

private:
  // A put the server may not have read yet: its bytes of the ring and its request.
  struct TInFlight {
    std::size_t begin, end;
    unsigned long request;
  };

  TX11SharedPuts(Display* Display, const XVisualInfo& Visual) : FDisplay(Display), FVisual(Visual) {}
  bool Attach(std::size_t Capacity);
  void Detach();
  // Where Bytes can be written: the ring's head, or its start when they do
  // not fit before its end, once the server has read what lay there.
  std::size_t Reserve(std::size_t Bytes);

  Display* FDisplay;
  XVisualInfo FVisual;
  XShmSegmentInfo FSegment{};
  XImage* FImage = nullptr;  // describes the segment; each put borrows it for its rectangle
  std::size_t FCapacity = 0;
  std::size_t FHead = 0;
  std::deque<TInFlight> FInFlight;  // in the order they were sent
};

}  // namespace vcl
