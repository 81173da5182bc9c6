#pragma once
// A window's picture in memory shared with the X server (MIT-SHM): the
// painter paints into it, and a put is a copy on the server's side, with no
// copy on the program's and no pixels through the connection.
//
// The server copies a put's pixels while it reads the request, and every
// event and reply carries the number of the last request it read. Pixels may
// be painted again once the server has read the puts that show them, as it
// nearly always has by the next event; only painting over a put it has not
// read yet costs a round trip, which keeps half-painted pixels off the screen.
#include <memory>
#include <vector>

#include "platform/display/Framebuffer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace vcl {

class TX11SharedPicture {
public:
  // Whether the server can attach memory of this program: a remote one cannot.
  static bool Offered(Display* Display);
  // A picture of Width × Height pixels; null when the memory cannot be had or attached.
  static std::unique_ptr<TX11SharedPicture> Make(Display* Display, const XVisualInfo& Visual, int Width, int Height);
  ~TX11SharedPicture();
  TX11SharedPicture(const TX11SharedPicture&) = delete;
  TX11SharedPicture& operator=(const TX11SharedPicture&) = delete;

  // The pixels, row by row without padding; they live as long as this object.
  TPixel* Memory() const { return reinterpret_cast<TPixel*>(FSegment.shmaddr); }
  // Waits, when it must, until the server has read the puts that show Area
  // of the picture, so that it can be painted.
  void BeforePainting(const TRect& Area);
  // Puts Area of the picture at At in the drawable.
  void Put(Drawable To, GC Gc, const TRect& Area, XPoint At);

private:
  // A put the server may not have read yet.
  struct TInFlight {
    TRect area;
    unsigned long request;
  };

  explicit TX11SharedPicture(Display* Display) : FDisplay(Display) {}

  Display* FDisplay;
  XShmSegmentInfo FSegment{};
  XImage* FImage = nullptr;  // the whole picture, as the server is told of it
  bool FAttached = false;
  std::vector<TInFlight> FInFlight;
};

}  // namespace vcl
