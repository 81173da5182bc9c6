#include "platform/display/X11SharedPicture.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/ui/Damage.h"

namespace vcl {

namespace {

// A server that cannot attach the memory says so with an error that only a
// round trip shows.
bool g_attachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  g_attachFailed = true;
  return 0;
}

// Attaches a mapped segment to the server; false when the server refused
// it. Either way the segment goes once both sides let go of it.
bool AttachToServer(Display* display, XShmSegmentInfo& segment) {
  XSync(display, False);
  g_attachFailed = false;
  auto previous = XSetErrorHandler(NoteAttachError);
  const bool attached = XShmAttach(display, &segment) && (XSync(display, False), !g_attachFailed);
  XSetErrorHandler(previous);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  return attached;
}

// A segment of Bytes mapped here; false when the system would not give it.
bool MapSegment(XShmSegmentInfo& segment, std::size_t Bytes) {
  segment.shmid = shmget(IPC_PRIVATE, Bytes, IPC_CREAT | 0600);
  if (segment.shmid < 0) return false;
  void* memory = shmat(segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(segment.shmid, IPC_RMID, nullptr);
    return false;
  }
  segment.shmaddr = static_cast<char*>(memory);
  segment.readOnly = True;
  return true;
}

}  // namespace

bool TX11SharedPicture::Offered(Display* Display) {
  if (!XShmQueryExtension(Display)) return false;
  XShmSegmentInfo segment{};
  if (!MapSegment(segment, 4096)) return false;
  const bool attached = AttachToServer(Display, segment);
  if (attached) XShmDetach(Display, &segment);
  shmdt(segment.shmaddr);
  return attached;
}

std::unique_ptr<TX11SharedPicture> TX11SharedPicture::Make(Display* Display, const XVisualInfo& Visual, int Width,
                                                           int Height) {
  if (Width <= 0 || Height <= 0) return nullptr;
  std::unique_ptr<TX11SharedPicture> shared(new TX11SharedPicture(Display));
  shared->FImage = XShmCreateImage(Display, Visual.visual, static_cast<unsigned>(Visual.depth), ZPixmap, nullptr,
                                   &shared->FSegment, static_cast<unsigned>(Width), static_cast<unsigned>(Height));
  // The picture's rows follow one another without padding, as the image's must.
  if (!shared->FImage || shared->FImage->bytes_per_line != Width * static_cast<int>(sizeof(TPixel)) ||
      !MapSegment(shared->FSegment, static_cast<std::size_t>(shared->FImage->bytes_per_line) * Height))
    return nullptr;
  shared->FImage->data = shared->FSegment.shmaddr;
  shared->FAttached = AttachToServer(Display, shared->FSegment);
  if (!shared->FAttached) return nullptr;
  return shared;
}

TX11SharedPicture::~TX11SharedPicture() {
  // The server keeps its own mapping until it has read the puts before the
  // detach; this side only stops writing.
  if (FAttached) XShmDetach(FDisplay, &FSegment);
  if (FSegment.shmaddr) shmdt(FSegment.shmaddr);
  if (FImage) {
    FImage->data = nullptr;
    XDestroyImage(FImage);
  }
}

void TX11SharedPicture::BeforePainting(const TRect& Area) {
  const unsigned long read = XLastKnownRequestProcessed(FDisplay);
  std::erase_if(FInFlight, [read](const TInFlight& put) { return put.request <= read; });
  for (const TInFlight& put : FInFlight)
    if (!IsEmptyRect(IntersectRect(put.area, Area))) {
      XSync(FDisplay, False);
      FInFlight.clear();
      return;
    }
}

void TX11SharedPicture::Put(Drawable To, GC Gc, const TRect& Area, XPoint At) {
  if (IsEmptyRect(Area)) return;
  XShmPutImage(FDisplay, To, Gc, FImage, Area.Left, Area.Top, At.x, At.y, static_cast<unsigned>(Area.Width()),
               static_cast<unsigned>(Area.Height()), False);
  FInFlight.push_back({Area, NextRequest(FDisplay) - 1});
}

}  // namespace vcl
