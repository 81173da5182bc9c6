#include "platform/display/X11Clipboard.h"

#include <poll.h>

#include <chrono>
#include <climits>
#include <optional>
#include <string>

#include "platform/ui/Clipbrd.h"

// Last: Xlib defines macros (None, Bool) that clash with the platform's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vcl {

// The text the program copied last, offered as UTF8_STRING and STRING.
class TX11ClipboardLink::TBackend final : public IClipboardBackend {
public:
  explicit TBackend(Display* display) : FDisplay(display) {
    FWindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    FClipboard = XInternAtom(display, "CLIPBOARD", False);
    FUtf8 = XInternAtom(display, "UTF8_STRING", False);
    FTargets = XInternAtom(display, "TARGETS", False);
    FProperty = XInternAtom(display, "VX_CLIPBOARD", False);
  }
  ~TBackend() override {
    if (XGetSelectionOwner(FDisplay, FClipboard) == FWindow) XSetSelectionOwner(FDisplay, FClipboard, None, CurrentTime);
    XDestroyWindow(FDisplay, FWindow);
    XFlush(FDisplay);
  }

  std::string GetText() override {
    Window owner = XGetSelectionOwner(FDisplay, FClipboard);
    if (owner == FWindow || owner == None) return FText;
    for (Atom target : {FUtf8, XA_STRING})
      if (std::optional<std::string> text = Convert(target)) return *text;
    return {};
  }

  // The text this program offers, empty once another program took the clipboard.
  std::string OwnText() const { return XGetSelectionOwner(FDisplay, FClipboard) == FWindow ? FText : std::string(); }

  void SetText(const std::string& Text) override {
    FText = Text;
    XSetSelectionOwner(FDisplay, FClipboard, FWindow, CurrentTime);
    XFlush(FDisplay);
  }

  bool Handle(XEvent& event) {
    if (event.type == SelectionClear && event.xselectionclear.window == FWindow) return true;
    if (event.type != SelectionRequest || event.xselectionrequest.owner != FWindow) return false;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = request.display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // Old clients name no property: the target's name stands in.
    reply.property = request.property != None ? request.property : request.target;
    if (request.target == FTargets) {
      const Atom targets[] = {FTargets, FUtf8, XA_STRING};
      XChangeProperty(FDisplay, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(targets), 3);
    } else if (request.target == FUtf8 || request.target == XA_STRING) {
      XChangeProperty(FDisplay, request.requestor, reply.property, request.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(FText.data()), static_cast<int>(FText.size()));
    } else {
      reply.property = None;
    }
    XSendEvent(FDisplay, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
    XFlush(FDisplay);
    return true;
  }

private:
  // Asks the owner for its text as Target; waits a second at most, since an
  // owner that never answers must not hang the program.
  std::optional<std::string> Convert(Atom target) {
    XConvertSelection(FDisplay, FClipboard, target, FProperty, FWindow, CurrentTime);
    XFlush(FDisplay);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    XEvent event;
    while (!XCheckTypedWindowEvent(FDisplay, FWindow, SelectionNotify, &event)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
    if (event.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(FDisplay, FWindow, FProperty, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    std::string text;
    if (data && format == 8) text.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    if (format != 8) return std::nullopt;
    return text;
  }

  Display* FDisplay;
  Window FWindow = 0;
  Atom FClipboard = 0, FUtf8 = 0, FTargets = 0, FProperty = 0;
  std::string FText;
};

TX11ClipboardLink::TX11ClipboardLink(_XDisplay* Display) : FBackend(new TBackend(Display)) {
  std::unique_ptr<IClipboardBackend> backend(FBackend);
  // What the program copied before it had a window stays on the clipboard.
  std::string text = Clipboard().AsText();
  Clipboard().SetBackend(std::move(backend));
  if (!text.empty()) Clipboard().SetAsText(text);
}

TX11ClipboardLink::~TX11ClipboardLink() {
  if (Clipboard().Backend() != FBackend) return;  // another backend took over and freed this one
  std::string text = FBackend->OwnText();
  Clipboard().SetBackend(nullptr);  // frees FBackend
  Clipboard().SetAsText(text);
}

bool TX11ClipboardLink::Handle(_XEvent& Event) { return FBackend->Handle(Event); }

}  // namespace vcl
