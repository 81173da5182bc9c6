#include "platform/display/X11SharedPuts.h"

#include <cstring>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace vcl {

namespace {

// A server that cannot attach the memory (a remote one) says so with an
// error that only a round trip shows.
bool g_attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// Rectangles start on cache lines.
constexpr std::size_t kAlignment = 64;
// Enough to learn whether the server attaches at all; the first window grows it.
constexpr std::size_t kFirstCapacity = 64 * 1024;

std::size_t BytesOf(int Width, int Height) {
  return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * sizeof(TPixel);
}

}  // namespace

std::unique_ptr<TX11SharedPuts> TX11SharedPuts::Make(Display* Display, const XVisualInfo& Visual) {
  if (!XShmQueryExtension(Display)) return nullptr;
  std::unique_ptr<TX11SharedPuts> puts(new TX11SharedPuts(Display, Visual));
  if (!puts->Attach(kFirstCapacity)) return nullptr;
  return puts;
}

TX11SharedPuts::~TX11SharedPuts() { Detach(); }

bool TX11SharedPuts::Attach(std::size_t Capacity) {
  FImage = XShmCreateImage(FDisplay, FVisual.visual, static_cast<unsigned>(FVisual.depth), ZPixmap, nullptr, &FSegment,
                           1, 1);
  if (!FImage) return false;
  FSegment.shmid = shmget(IPC_PRIVATE, Capacity, IPC_CREAT | 0600);
  void* memory = FSegment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(FSegment.shmid, nullptr, 0);
  bool attached = false;
  if (memory != reinterpret_cast<void*>(-1)) {
    FSegment.shmaddr = FImage->data = static_cast<char*>(memory);
    FSegment.readOnly = True;
    XSync(FDisplay, False);
    g_attachFailed = false;
    auto previous = XSetErrorHandler(NoteAttachError);
    attached = XShmAttach(FDisplay, &FSegment) && (XSync(FDisplay, False), !g_attachFailed);
    XSetErrorHandler(previous);
    if (!attached) shmdt(memory);
  }
  // Attached or not, the segment goes when both sides let go of it.
  if (FSegment.shmid >= 0) shmctl(FSegment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    FImage->data = nullptr;
    XDestroyImage(FImage);
    FImage = nullptr;
    return false;
  }
  FCapacity = Capacity;
  FHead = 0;
  return true;
}

void TX11SharedPuts::Detach() {
  if (!FImage) return;
  XShmDetach(FDisplay, &FSegment);
  XSync(FDisplay, False);
  shmdt(FSegment.shmaddr);
  FImage->data = nullptr;
  XDestroyImage(FImage);
  FImage = nullptr;
  FCapacity = 0;
  FInFlight.clear();
}

std::size_t TX11SharedPuts::Reserve(std::size_t Bytes) {
  const unsigned long read = XLastKnownRequestProcessed(FDisplay);
  while (!FInFlight.empty() && FInFlight.front().request <= read) FInFlight.pop_front();
  const std::size_t at = FHead + Bytes <= FCapacity ? FHead : 0;
  for (const TInFlight& put : FInFlight)
    if (put.begin < at + Bytes && at < put.end) {
      XSync(FDisplay, False);
      FInFlight.clear();
      break;
    }
  return at;
}

bool TX11SharedPuts::Put(Drawable To, GC Gc, const TFramebuffer& Picture, const TRect& Area, XPoint At) {
  const int width = Area.Width(), height = Area.Height();
  if (width <= 0 || height <= 0) return true;
  if (const std::size_t whole = BytesOf(Picture.Width(), Picture.Height()); whole > FCapacity) {
    // The server reads what it was sent before the segment goes.
    const std::size_t grown = (whole + 0xFFFF) & ~std::size_t{0xFFFF};
    Detach();
    if (!Attach(grown)) return false;
  }
  const std::size_t bytes = BytesOf(width, height);
  const std::size_t at = Reserve(bytes);
  char* data = FSegment.shmaddr + at;
  const std::size_t row = static_cast<std::size_t>(width) * sizeof(TPixel);
  for (int y = 0; y < height; ++y)
    std::memcpy(data + static_cast<std::size_t>(y) * row, Picture.Row(Area.Top + y) + Area.Left, row);
  // The request names the rectangle by its offset in the segment and its width.
  XImage part = *FImage;
  part.width = width;
  part.height = height;
  part.bytes_per_line = static_cast<int>(row);
  part.data = data;
  XShmPutImage(FDisplay, To, Gc, &part, 0, 0, At.x, At.y, static_cast<unsigned>(width), static_cast<unsigned>(height),
               False);
  FInFlight.push_back({at, at + bytes, NextRequest(FDisplay) - 1});
  FHead = (at + bytes + kAlignment - 1) & ~(kAlignment - 1);
  return true;
}

}  // namespace vcl
